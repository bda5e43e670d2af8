#include "app/RunRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/loop/Application.h"
#include "engine/loop/ProcessMemory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdMediation.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "names/FactoryNames.h"

namespace app {

namespace {
constexpr double kReadInterval = 0.25;   // game seconds between two looks at the save
constexpr double kSampleInterval = 1.0;  // game seconds between two plot samples
constexpr double kFootprintInterval = 60.0;
constexpr size_t kMostSamples = 4096;    // of each kind; a run of any length keeps its whole span
const std::string kPileAreaTag = FactoryNames::kPileTag;

// Past the limit every other sample goes and the next ones come half as often, so a
// run of hours or days keeps a few thousand evenly spread samples, not one a second.
template <class T> void Thin(std::vector<T>& samples, double& interval)
{
    if (samples.size() < kMostSamples) return;
    size_t kept = 0;
    for (size_t i = 0; i < samples.size(); i += 2) samples[kept++] = samples[i];
    samples.resize(kept);
    interval *= 2;
}

// Stored numbers that change all the time and are no milestone by themselves.
// The tutorial's done flags are marked by its own event, with the step's number.
bool IsRunningCount(const std::string& key)
{
    return key == "Money" || key == "CarCount" || key.rfind("IndicatorInfo", 0) == 0;
}
}  // namespace

RunRecorder::RunRecorder(const engine::SettingsStore& store)
    : store_(store), sampleInterval_(kSampleInterval), footprintInterval_(kFootprintInterval)
{
    // Subscribed before the scene's own ad components, so it hears of a reward before
    // the money it pays comes in.
    if (engine::Application::exists())
        engine::Application::current().system<engine::AdMediation>().rewarded.onReceivedReward.Subscribe(this, &RunRecorder::RewardReceived);
    // What the save held before the run is where it starts, not something reached in it.
    for (const std::string& key : store_.Keys()) {
        if (store_.KindOf(key) == engine::StoredKind::Int) seen_[key] = store_.GetInt(key);
        else seen_[key] = store_.GetString(key);
    }
}

RunRecorder::~RunRecorder()
{
    if (engine::Application::exists())
        engine::Application::current().system<engine::AdMediation>().rewarded.onReceivedReward.Unsubscribe(this, &RunRecorder::RewardReceived);
}

void RunRecorder::BoxLeftGrinder(int line)
{
    if (firstBox_) return;
    firstBox_ = true;
    Mark("first box (line " + std::to_string(line) + ")");
}

void RunRecorder::CarSold(int line)
{
    if (carsSold() == 0) Mark("first car sold (line " + std::to_string(line) + ")");
    if (carsPerLine_[line]++ == 0 && carsSold() > 1) Mark("first car sold on line " + std::to_string(line));
    ++MinuteNow().carsPerLine[line];
}

RunRecorder::Minute& RunRecorder::MinuteNow()
{
    const size_t index = size_t(std::max(0.0, engine::Time::timeAsDouble()) / 60.0);
    if (minutes_.size() <= index) minutes_.resize(index + 1);
    return minutes_[index];
}

void RunRecorder::RewardReceived(const std::string&, const engine::AdReward&, const engine::AdInfo&) { rewardUnpaid_ = true; }

void RunRecorder::Mark(const std::string& what) { milestones_.push_back({engine::Time::timeAsDouble(), what}); }

void RunRecorder::MoneyIn(int amount)
{
    const long long in = std::max(amount, 0);
    earned_ += in;
    Minute& minute = MinuteNow();
    minute.earned += in;
    // A panel's free upgrade pays no money: its flag lapses with the frame.
    if (rewardUnpaid_) {
        rewarded_ += in;
        minute.rewarded += in;
        rewardUnpaid_ = false;
    }
}
void RunRecorder::MoneyOut(int amount) { spent_ += std::max(amount, 0); }
void RunRecorder::TutorialStepDone(int step) { Mark("tutorial step " + std::to_string(step) + " done"); }

void RunRecorder::AfterFrame(double now, double frameSeconds)
{
    frameCosts_.Add(frameSeconds);
    rewardUnpaid_ = false;
    MinuteNow();   // a quiet minute is there too, with nothing in it
    if (footprints_.empty() || now + 1e-9 >= footprints_.back().time + footprintInterval_) TakeFootprint(now);
    if (now + 1e-9 < nextRead_) return;
    nextRead_ = now + kReadInterval;
    ReadSave(now);
}

void RunRecorder::Finish(double now)
{
    ReadSave(now);
}

void RunRecorder::TakeFootprint(double now)
{
    if (!engine::Application::exists()) return;
    engine::Application& app = engine::Application::current();
    const auto& objects = app.scene().objects();
    const size_t active = size_t(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->activeInHierarchy(); }));
    footprints_.push_back({now, objects.size(), active, app.scene().liveComponentCount(), app.tasks().liveCount(),
                           app.tweens().activeCount(), engine::ProcessMemory::ResidentKiB()});
    Thin(footprints_, footprintInterval_);
}

void RunRecorder::ReadSave(double now)
{
    for (const std::string& key : store_.Keys()) {
        Stored value;
        if (store_.KindOf(key) == engine::StoredKind::Int) value = store_.GetInt(key);
        else value = store_.GetString(key);
        auto it = seen_.find(key);
        if (it != seen_.end() && it->second == value) continue;
        const Stored before = it == seen_.end() ? Stored{} : it->second;
        seen_[key] = value;
        if (IsRunningCount(key)) continue;
        if (const int* level = std::get_if<int>(&value)) {
            const int* was = std::get_if<int>(&before);
            // A level or a flag rises by one; money paid in, by more.
            if (*level == (was ? *was : 0) + 1) Mark(key + " " + std::to_string(*level), now);
        }
    }
    const int open = areasOpen();
    if (open > areasSeen_) {
        if (areasSeen_ > 0) Mark("areas open: " + std::to_string(open), now);
        areasSeen_ = open;
    }
    if (samples_.empty() || now + 1e-9 >= samples_.back().time + sampleInterval_) {
        samples_.push_back({now, money(), carsSold(), open});
        Thin(samples_, sampleInterval_);
    }
}

int RunRecorder::carsSold() const
{
    int total = 0;
    for (const auto& [line, count] : carsPerLine_) total += count;
    return total;
}

long long RunRecorder::money() const { return store_.GetInt("Money"); }

int RunRecorder::areasOpen() const
{
    // As a player counts them: the production lines standing in the factory.
    if (!engine::Application::exists() || engine::Application::current().hasQuit()) return areasSeen_;
    const engine::Scene& scene = engine::Application::current().scene();
    const auto& objects = scene.objects();
    const engine::GameObject* first = objects.empty() ? nullptr : objects.front().get();
    if (&scene != areaScene_ || first != areaSceneFirst_ || objects.size() < areaObjectsRead_) {
        areaScene_ = &scene;   // another scene: read it all
        areaSceneFirst_ = first;
        areaObjectsRead_ = 0;
        pileAreas_.clear();
    }
    for (; areaObjectsRead_ < objects.size(); ++areaObjectsRead_)
        if (objects[areaObjectsRead_]->tag == kPileAreaTag) pileAreas_.push_back(areaObjectsRead_);
    return int(std::count_if(pileAreas_.begin(), pileAreas_.end(), [&objects](size_t i) {
        return objects[i]->tag == kPileAreaTag && objects[i]->activeInHierarchy();
    }));
}

double RunRecorder::FrameCostPercentile(double q) const { return frameCosts_.Percentile(q); }

double RunRecorder::FrameCostMax() const { return frameCosts_.max(); }

std::string RunRecorder::Digest() const
{
    // FNV-1a over a canonical text of the save and the sales. The wall-clock time of the
    // last write is no part of the economy: two runs of one seed a second apart match.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xff) * 1099511628211ull;
    };
    const std::string wallClock = General::GameEntry::WallClockKey();
    for (const std::string& key : store_.Keys()) {
        if (key == wallClock) continue;
        add(key);
        add(store_.KindOf(key) == engine::StoredKind::Int ? "i" + std::to_string(store_.GetInt(key)) : "s" + store_.GetString(key));
    }
    for (const auto& [line, count] : carsPerLine_) add("cars" + std::to_string(line) + "=" + std::to_string(count));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
