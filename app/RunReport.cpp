/*
 * Gathers a recorder's totals, per-minute series, milestones and footprints into one JSON document
 * and writes it as indented text. The recorder is only read, but some of its answers are worked
 * out at the moment of asking from the save or the scene, so the report should be made once the
 * run has come to rest.
 */
#include "app/RunReport.h"

#include <thread>

#include "app/RunRecorder.h"
#include "app/TextFile.h"
#include "engine/store/JsonValue.h"

namespace app {

std::string RunReport::ToJson(const RunRecorder& recorder, Times times)
{
    engine::JsonValue doc = engine::JsonValue::Object();
    doc["gameSeconds"] = times.gameSeconds;
    doc["wallSeconds"] = times.wallSeconds;
    // Game seconds per wall second: 7200 game seconds in 60 wall seconds give 120. Zero stands for
    // no measured wall time.
    doc["speed"] = times.wallSeconds > 0 ? times.gameSeconds / times.wallSeconds : 0.0;
    doc["frames"] = recorder.frameCount();
    // Read from the save now, whereas earned and spent are sums of events during the run. A save
    // that began with money makes the two differ.
    doc["money"] = recorder.money();
    doc["moneyEarned"] = recorder.moneyEarned();
    doc["moneySpent"] = recorder.moneySpent();
    doc["carsSold"] = recorder.carsSold();
    // References into the document, here and below, are finished with before the next key is added
    // to it. Keep that order, as adding a key may move the values already there.
    engine::JsonValue& lines = doc["carsPerLine"] = engine::JsonValue::Object();
    for (const auto& [line, count] : recorder.carsPerLine()) lines[std::to_string(line)] = count;
    doc["moneyRewarded"] = recorder.moneyRewarded();
    // Once the application has quit or is gone, this is the count the recorder last saw.
    doc["areasOpen"] = recorder.areasOpen();
    // Minute by minute, for the balance tool's hours: what came in and what sold.
    engine::JsonValue& minutes = doc["perMinute"] = engine::JsonValue::Object({{"earned", engine::JsonValue::Array()},
                                                                              {"rewarded", engine::JsonValue::Array()},
                                                                              {"carsPerLine", engine::JsonValue::Object()}});
    for (const RunRecorder::Minute& m : recorder.minutes()) {
        minutes["earned"].Add(m.earned);
        minutes["rewarded"].Add(m.rewarded);
    }
    // The lines come from the run's totals, not from each minute, so every row has one entry per
    // minute and lines up with the earned and rewarded arrays. A line that sold three cars in the
    // third of four minutes gives 0, 0, 3, 0; a line that sold none has no row.
    for (const auto& [line, total] : recorder.carsPerLine()) {
        engine::JsonValue& row = minutes["carsPerLine"][std::to_string(line)] = engine::JsonValue::Array();
        for (const RunRecorder::Minute& m : recorder.minutes()) {
            auto it = m.carsPerLine.find(line);
            row.Add(it == m.carsPerLine.end() ? 0 : it->second);
        }
    }
    engine::JsonValue& milestones = doc["milestones"] = engine::JsonValue::Array();
    for (const RunRecorder::Milestone& m : recorder.milestones())
        milestones.Add(engine::JsonValue::Object({{"time", m.time}, {"what", m.what}}));
    // Costs are kept in seconds, so 0.0042 is reported as 4200.
    doc["frameCostMicroseconds"] = engine::JsonValue::Object({{"p50", recorder.FrameCostPercentile(0.5) * 1e6},
                                                              {"p99", recorder.FrameCostPercentile(0.99) * 1e6},
                                                              {"max", recorder.FrameCostMax() * 1e6}});
    engine::JsonValue& footprint = doc["footprint"] = engine::JsonValue::Array();
    for (const RunRecorder::Footprint& f : recorder.footprints())
        footprint.Add(engine::JsonValue::Object({{"time", f.time}, {"objects", f.objects}, {"activeObjects", f.activeObjects},
                                                 {"liveComponents", f.liveComponents}, {"routines", f.routines},
                                                 {"tweens", f.tweens}, {"residentKiB", f.residentKiB}}));
    // The standard library gives 0 here when it cannot tell.
    doc["cores"] = std::thread::hardware_concurrency();
    doc["digest"] = recorder.Digest();
    return doc.Dump(2) + "\n";
}

bool RunReport::Write(const RunRecorder& recorder, Times times, const std::string& path, std::string& error)
{
    return TextFile::Write(path, ToJson(recorder, times), error);
}

}  // namespace app
