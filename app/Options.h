#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

// What the command line asked for. Parse() fills it or says what was wrong.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool catchUp = false;            // headless runs catch up on time away only when asked
    std::optional<double> seconds;   // game seconds to run headless before quitting
    std::uint64_t seed = 1;
    std::string dataDir;             // empty: the XDG default
    std::string savePath;            // empty: save.db in the data folder
    std::string scene = "GameScene2";
    bool autoplay = false;           // the autopilot plays, through the joystick and the buttons
    std::optional<int> frameRate;    // headless frames per game second; unset: the game's target
    std::string reportPath;          // headless: the run's JSON report
    std::string plotPath;            // headless: the run's SVG plot
    bool printSave = false;          // print the save as one JSON object and exit
    std::string exportSave;          // copy the save there and exit
    std::string importSave;          // replace the save by this file and exit
    bool resetSave = false;          // empty the save (after a backup) and exit
    bool yes = false;                // --reset-save needs no question
    // The window.
    bool fullscreen = false;        // --fullscreen; --windowed turns it off
    int width = 1280, height = 720; // --size WxH
    float uiScale = 1;              // --ui-scale X
    float volume = 0.8f;            // --volume V, master volume 0..1
    float musicVolume = 0.7f;       // --music-volume V, 0..1 (under the master volume)
    float ambienceVolume = 0.7f;    // --ambience-volume V, 0..1 (under the master volume)
    std::string screenshot;         // --screenshot FILE: render, save a PNG, quit
    int frames = 1;                 // --frames N: frames drawn before the screenshot
    bool overview = false;          // --overview: start on the view of the whole factory (F2)
    std::string show;               // --show pause|upgrades|workers: open it once the game is up
    std::string shadows;            // --shadows soft|sharp|projected|off; empty: the renderer's choice
    std::string smoothEdges;        // --smooth-edges on|off; empty: on where nothing else smooths them cheaply
    std::string recordPath;         // --record FILE: write the session down as it goes
    std::string replayPath;         // --replay FILE: play a recorded session again
    std::set<std::string> given;    // every option the command line named ("--size", ...)

    bool Given(const std::string& flag) const { return given.count(flag) > 0; }

    struct Result {
        bool ok = true;
        std::string error;   // names the option and what was wrong with it
    };
    static Result Parse(const std::vector<std::string>& args, Options& out);
    static std::string Usage();

    // The data folder (see DataFolders).
    std::string ResolvedDataDir() const;
    std::string ResolvedSavePath() const;
};

}  // namespace app
