#pragma once
#include <string>

namespace app {

struct Options;

// What the player set for the window and the interface, kept between runs in a small
// JSON file in the config folder: the window's size, fullscreen, master volume and
// interface scale, the music's and the ambience's volumes, and edge smoothing once the
// player has chosen it. Read at start; the command line overrides it for that run only.
struct WindowPrefs {
    static constexpr const char* kFileName = "options.json";

    int width = 1280, height = 720;   // the window's size when not fullscreen, in points
    bool fullscreen = false;
    float uiScale = 1;
    float volume = 0.8f;
    float musicVolume = 0.7f;      // under the master volume
    float ambienceVolume = 0.7f;
    std::string smoothEdges;       // "on" or "off"; empty: the renderer's own choice, and not written

    struct Loaded;
    // A missing file is no fault (a first run); a field out of range or of the wrong kind is.
    static Loaded Load(const std::string& path);
    // Writes the whole file through a temporary one, so a crash mid-write leaves the old file.
    bool Save(const std::string& path, std::string& error) const;

    // The command line's window options as given; what it does not give, from these prefs.
    void FillUnset(Options& options) const;
    static WindowPrefs Of(const Options& options);
    // Takes each field the player changed between `before` and `now`; true when one changed.
    // What only the command line set for this run is not taken, so it is not kept.
    bool Keep(const WindowPrefs& before, const WindowPrefs& now);

    bool operator==(const WindowPrefs&) const = default;
};

struct WindowPrefs::Loaded {
    WindowPrefs prefs;    // the defaults when the file is missing or broken
    bool found = false;   // the file exists
    std::string fault;    // names the file and what is wrong with it; empty when it is sound
};

}  // namespace app
