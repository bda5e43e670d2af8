#include "app/WindowPrefs.h"

#include <charconv>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"

namespace app {

namespace {
using nlohmann::json;

// The same bounds as the command line's --size, --ui-scale and the volumes.
constexpr int kSideMin = 64, kSideMax = 16384;
constexpr double kScaleMin = 0.5, kScaleMax = 3, kVolumeMin = 0, kVolumeMax = 1;

// Reads one optional number field; an error names the field and its bounds.
template <class T>
bool Number(const json& doc, const char* field, double low, double high, T& out, std::string& fault)
{
    if (!doc.contains(field)) return true;
    const json& v = doc[field];
    const bool whole = std::is_integral_v<T>;
    if (!v.is_number() || (whole && !v.is_number_integer()) || v.get<double>() < low || v.get<double>() > high) {
        std::ostringstream why;
        why << "\"" << field << "\" must be " << (whole ? "a whole number" : "a number") << " from " << low << " to " << high
            << ", not " << v.dump();
        fault = why.str();
        return false;
    }
    out = v.get<T>();
    return true;
}
}  // namespace

WindowPrefs::Loaded WindowPrefs::Load(const std::string& path)
{
    Loaded result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return result;
    result.found = true;
    auto broken = [&](const std::string& why) {
        result.prefs = {};
        result.fault = "the options file '" + path + "' is broken: " + why;
        return result;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return broken("it cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return broken("it is not JSON");
    if (!doc.is_object()) return broken("it holds no JSON object");
    std::string fault;
    WindowPrefs& p = result.prefs;
    if (!Number(doc, "width", kSideMin, kSideMax, p.width, fault) || !Number(doc, "height", kSideMin, kSideMax, p.height, fault) ||
        !Number(doc, "uiScale", kScaleMin, kScaleMax, p.uiScale, fault) || !Number(doc, "volume", kVolumeMin, kVolumeMax, p.volume, fault) ||
        !Number(doc, "musicVolume", kVolumeMin, kVolumeMax, p.musicVolume, fault) ||
        !Number(doc, "ambienceVolume", kVolumeMin, kVolumeMax, p.ambienceVolume, fault))
        return broken(fault);
    if (doc.contains("fullscreen")) {
        if (!doc["fullscreen"].is_boolean()) return broken("\"fullscreen\" must be true or false, not " + doc["fullscreen"].dump());
        p.fullscreen = doc["fullscreen"].get<bool>();
    }
    return result;
}

namespace {
// A float as the shortest decimal that reads back as it: 0.3, not 0.30000001192092896.
double Plain(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}
}  // namespace

bool WindowPrefs::Save(const std::string& path, std::string& error) const
{
    const json doc = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}, {"uiScale", Plain(uiScale)},
                     {"volume", Plain(volume)}, {"musicVolume", Plain(musicVolume)}, {"ambienceVolume", Plain(ambienceVolume)}};
    std::error_code ec;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty()) std::filesystem::create_directories(parent, ec);
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        out.flush();
        if (!out) {
            error = "cannot write '" + temporary + "'";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) error = "cannot replace '" + path + "': " + ec.message();
    return !ec;
}

void WindowPrefs::FillUnset(Options& options) const
{
    if (!options.Given("--size")) options.width = width, options.height = height;
    if (!options.Given("--fullscreen") && !options.Given("--windowed")) options.fullscreen = fullscreen;
    if (!options.Given("--ui-scale")) options.uiScale = uiScale;
    if (!options.Given("--volume")) options.volume = volume;
    if (!options.Given("--music-volume")) options.musicVolume = musicVolume;
    if (!options.Given("--ambience-volume")) options.ambienceVolume = ambienceVolume;
}

WindowPrefs WindowPrefs::Of(const Options& options)
{
    return {options.width, options.height, options.fullscreen, options.uiScale, options.volume, options.musicVolume, options.ambienceVolume};
}

bool WindowPrefs::Keep(const WindowPrefs& before, const WindowPrefs& now)
{
    bool changed = false;
    auto take = [&changed](auto& field, const auto& was, const auto& is) {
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
    return changed;
}

}  // namespace app
