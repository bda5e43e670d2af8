/*
 * Carries the window options between a JSON file, the command line's options and a running
 * session. Load checks the fields it knows and gives up the whole file for the defaults at the
 * first bad one. FillUnset then lays the loaded values under the command line, and Of turns the
 * merged options into a snapshot. Keep compares two snapshots and copies only the differences into
 * the object that Save writes.
 */
#include "app/WindowPrefs.h"

#include <charconv>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Options.h"
#include "engine/store/JsonNode.h"

namespace app {

namespace {
// The same bounds as the command line's --size, --ui-scale and the volumes.
constexpr int kSideMin = 64, kSideMax = 16384;
constexpr double kScaleMin = 0.5, kScaleMax = 3, kVolumeMin = 0, kVolumeMax = 1;

// Reads one optional number field; an error names the field and its bounds.
template <class T>
bool Number(const engine::JsonNode& doc, const char* field, double low, double high, T& out, std::string& fault)
{
    // An absent field leaves the default already in `out`.
    if (!doc.Has(field)) return true;
    const engine::JsonValue& v = doc[field].value();
    const bool whole = std::is_integral_v<T>;
    // The range is tested on the double, before the conversion below, so a huge number never
    // reaches a cast to int that could not hold it.
    if (!v.IsNumber() || (whole && !v.IsInteger()) || v.AsDouble() < low || v.AsDouble() > high) {
        std::ostringstream why;
        why << "\"" << field << "\" must be " << (whole ? "a whole number" : "a number") << " from " << low << " to " << high
            << ", not " << v.Dump();
        fault = why.str();
        return false;
    }
    out = T(v.AsDouble());
    return true;
}
}  // namespace

WindowPrefs::Loaded WindowPrefs::Load(const std::string& path)
{
    Loaded result;
    std::error_code ec;
    // With an error code passed, a failed lookup does not throw; it also reads as no file.
    if (!std::filesystem::exists(path, ec)) return result;
    result.found = true;
    // Drops the fields already read too: a good width of 1920 followed by a volume of 2 gives back
    // 1280, with `found` still true.
    auto broken = [&](const std::string& why) {
        result.prefs = {};
        result.fault = "the options file '" + path + "' is broken: " + why;
        return result;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return broken("it cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::optional<engine::JsonNode> parsed;
    try {
        parsed = engine::JsonNode::FromText(text.str(), path);
    } catch (const engine::JsonError&) {
        return broken("it is not JSON");
    }
    const engine::JsonNode& doc = *parsed;
    if (!doc.IsObject()) return broken("it holds no JSON object");
    std::string fault;
    WindowPrefs& p = result.prefs;
    // The chain stops at the first failure, so `fault` describes the earliest bad field in this
    // order.
    if (!Number(doc, "width", kSideMin, kSideMax, p.width, fault) || !Number(doc, "height", kSideMin, kSideMax, p.height, fault) ||
        !Number(doc, "uiScale", kScaleMin, kScaleMax, p.uiScale, fault) || !Number(doc, "volume", kVolumeMin, kVolumeMax, p.volume, fault) ||
        !Number(doc, "musicVolume", kVolumeMin, kVolumeMax, p.musicVolume, fault) ||
        !Number(doc, "ambienceVolume", kVolumeMin, kVolumeMax, p.ambienceVolume, fault))
        return broken(fault);
    if (doc.Has("fullscreen")) {
        const engine::JsonValue& v = doc["fullscreen"].value();
        if (!v.IsBool()) return broken("\"fullscreen\" must be true or false, not " + v.Dump());
        p.fullscreen = v.AsBool();
    }
    if (doc.Has("smoothEdges")) {
        const engine::JsonValue& v = doc["smoothEdges"].value();
        if (!v.IsString() || (v.AsString() != "on" && v.AsString() != "off"))
            return broken("\"smoothEdges\" must be \"on\" or \"off\", not " + v.Dump());
        p.smoothEdges = v.AsString();
    }
    return result;
}

namespace {
// A float as the shortest decimal that reads back as it: 0.3, not 0.30000001192092896.
double Plain(float value)
{
    // The text from to_chars has no terminating null, hence the string built from its two ends.
    // Widening 0.7f directly would write 0.699999988079071; going through "0.7" writes 0.7.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}
}  // namespace

bool WindowPrefs::Save(const std::string& path, std::string& error) const
{
    // Members in alphabetical order, as the file has always been written.
    engine::JsonValue doc = engine::JsonValue::Object({{"ambienceVolume", Plain(ambienceVolume)}, {"fullscreen", fullscreen},
                                                       {"height", height}, {"musicVolume", Plain(musicVolume)}});
    if (!smoothEdges.empty()) doc["smoothEdges"] = smoothEdges;   // only once the player chose
    doc["uiScale"] = Plain(uiScale);
    doc["volume"] = Plain(volume);
    doc["width"] = width;
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not reported by itself: opening
    // the temporary file then fails and says so.
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty()) std::filesystem::create_directories(parent, ec);
    // Beside the target, so the rename stays within one folder.
    const std::string temporary = path + ".new";
    {
        // The stream lives only in this block, so the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.Dump(2) << "\n";
        out.flush();
        if (!out) {
            error = "cannot write '" + temporary + "'";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // Success clears `ec`, so an error left from creating the folder cannot be taken for a failed
    // rename.
    std::filesystem::rename(temporary, path, ec);
    if (ec) error = "cannot replace '" + path + "': " + ec.message();
    return !ec;
}

void WindowPrefs::FillUnset(Options& options) const
{
    // Width and height go together: a given --size keeps both of its numbers.
    if (!options.Given("--size")) options.width = width, options.height = height;
    // Either flag settles the matter; without the second test a stored fullscreen would override
    // --windowed.
    if (!options.Given("--fullscreen") && !options.Given("--windowed")) options.fullscreen = fullscreen;
    if (!options.Given("--ui-scale")) options.uiScale = uiScale;
    if (!options.Given("--volume")) options.volume = volume;
    if (!options.Given("--music-volume")) options.musicVolume = musicVolume;
    if (!options.Given("--ambience-volume")) options.ambienceVolume = ambienceVolume;
    if (!options.Given("--smooth-edges")) options.smoothEdges = smoothEdges;
}

WindowPrefs WindowPrefs::Of(const Options& options)
{
    // Filled by position, so this must follow the order in which the struct declares its fields;
    // two swapped volumes would still compile.
    return {options.width,  options.height,      options.fullscreen,     options.uiScale,
            options.volume, options.musicVolume, options.ambienceVolume, options.smoothEdges};
}

bool WindowPrefs::Keep(const WindowPrefs& before, const WindowPrefs& now)
{
    bool changed = false;
    auto take = [&changed](auto& field, const auto& was, const auto& is) {
        // Compares the snapshots, not the held field. With 0.8 in the file and --volume 0.3, both
        // snapshots say 0.3 and 0.8 stays; moving the slider to 0.5 stores 0.5.
        if (was == is) return;
        field = is;
        changed = true;
    };
    take(width, before.width, now.width);
    take(height, before.height, now.height);
    take(fullscreen, before.fullscreen, now.fullscreen);
    take(uiScale, before.uiScale, now.uiScale);
    take(volume, before.volume, now.volume);
    take(musicVolume, before.musicVolume, now.musicVolume);
    take(ambienceVolume, before.ambienceVolume, now.ambienceVolume);
    take(smoothEdges, before.smoothEdges, now.smoothEdges);
    return changed;
}

}  // namespace app
