#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include "app/DataFolders.h"

namespace app {

namespace {
// strtod and strtoull skip leading spaces (and strtoull then wraps " -5" round to a huge
// number): a value with spaces is malformed here as it is for every option.
bool Spaced(const std::string& text)
{
    return !text.empty() && (std::isspace((unsigned char)text.front()) || std::isspace((unsigned char)text.back()));
}

bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty() || Spaced(text)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out)
{
    if (text.empty() || Spaced(text) || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
bool ParseSize(const std::string& text, int& width, int& height)
{
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
}
}  // namespace

std::string Options::Usage()
{
    return "Usage: scrapworks [options]\n"
           "\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "  --headless        no window: step the game at a fixed frame step as fast as the machine allows\n"
           "  --seconds N       game seconds to run headless after any catch-up, then quit as a player would (everything is saved)\n"
           "  --seed S          seed of the game's random source (a whole number; default 1)\n"
           "  --data-dir DIR    one folder for the save, the settings, the log and every other file the\n"
           "                    game writes (default: the save in $XDG_DATA_HOME/scrapworks, settings in\n"
           "                    $XDG_CONFIG_HOME/scrapworks, log and events in $XDG_STATE_HOME/scrapworks)\n"
           "  --save PATH       the save file alone (default save.db in the data folder); a file there must be a save\n"
           "  --scene NAME      the scene to run (default GameScene2; demos: fps, mobile, runner, car, itemlist)\n"
           "  --catch-up        headless: also run the factory for the time away since the save's last write\n"
           "  --autoplay        the autopilot plays the game (headless or in the window)\n"
           "  --frame-rate N    headless frames per game second, 3 to 10000 (default: the game's target, 150)\n"
           "  --report FILE     headless: write the run's milestones, money, cars, frame costs and footprint as JSON\n"
           "  --plot FILE.svg   headless: draw money, cars sold and areas open over game time\n"
           "  --print-save      print the save as one JSON object and exit\n"
           "  --export-save FILE  write a copy of the save to FILE (never over a file already there unless --yes) and exit\n"
           "  --import-save FILE  replace the save by FILE (the current one is backed up first) and exit\n"
           "  --reset-save      start over: back up the save, then empty it (asks first) and exit\n"
           "  --yes             answer yes to --reset-save's question; --export-save may then replace a file\n"
           "  --windowed        play in a window (the default)\n"
           "  --fullscreen      play fullscreen (F11 or Alt+Enter switches while playing)\n"
           "  --size WxH        the window's size in pixels (default 1280x720)\n"
           "  --ui-scale X      interface scale from 0.5 to 3 (default 1; also in the pause panel)\n"
           "  --volume V        master volume from 0 to 1 (default 0.8; also in the pause panel)\n"
           "  --music-volume V  the music's volume from 0 to 1, under the master volume (default 0.7; also in the pause panel)\n"
           "  --ambience-volume V  the factory ambience's volume from 0 to 1, likewise (default 0.7; also in the pause panel)\n"
           "  --screenshot FILE draw --frames frames (after --seconds of play, if given), save a PNG and quit\n"
           "  --frames N        frames to draw before the screenshot (default 1; with --replay, the recorded frame shown)\n"
           "  --overview        start on the view of the whole factory from above (F2 switches)\n"
           "  --shadows KIND    sun shadows soft, sharp, projected (the software renderer's default) or off\n"
           "  --show WHAT       open the pause panel (pause) or an upgrade panel (upgrades, workers)\n"
           "                    once the game is up, as for a screenshot\n"

           "  --record FILE     write down the session (window or headless) as it goes: its save at the start,\n"
           "                    every frame's step and input, and its digest at the end\n"
           "  --replay FILE     play a recorded session again from its save and seed, frame for frame (with\n"
           "                    --headless as fast as the machine allows), and check it ends on the recorded digest\n"
           "\n"
           "Exit status: 0 done, 1 a save command failed or was not confirmed, 2 a bad option or a\n"
           "broken authored file, 3 another running game holds the save (or its lock cannot be taken),\n"
           "4 the scene failed to load, 5 progress could not all be written to the save, 6 no window could\n"
           "be opened (no display; --headless plays without one), 7 a replay did not end on its recorded digest.\n";
}

Options::Result Options::Parse(const std::vector<std::string>& args, Options& out)
{
    auto fail = [](std::string why) { return Result{false, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        std::string flag = a;
        bool inlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // A value is the next word unless that is another option ("--data-dir --headless"
        // names no folder); surrounding spaces make it malformed, for every option alike.
        std::string malformed;
        auto takeValue = [&](std::string& into) -> bool {
            if (inlineValue) {
                into = value;
            } else {
                if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
                into = args[++i];
            }
            if (Spaced(into))
                malformed = flag + " takes no spaces around its value, not '" + into + "'";
            return true;
        };
        auto noValue = [&]() { return !inlineValue; };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail("--help takes no value");
            out.help = true;
        } else if (flag == "--version") {
            if (!noValue()) return fail("--version takes no value");
            out.version = true;
        } else if (flag == "--headless") {
            if (!noValue()) return fail("--headless takes no value");
            out.headless = true;
        } else if (flag == "--yes") {
            if (!noValue()) return fail("--yes takes no value");
            out.yes = true;
        } else if (flag == "--reset-save") {
            if (!noValue()) return fail("--reset-save takes no value");
            out.resetSave = true;
        } else if (flag == "--export-save") {
            if (!takeValue(out.exportSave) || out.exportSave.empty()) return fail("--export-save needs a file path");
        } else if (flag == "--import-save") {
            if (!takeValue(out.importSave) || out.importSave.empty()) return fail("--import-save needs a file path");
        } else if (flag == "--seconds") {
            std::string v;
            double s = 0;
            if (!takeValue(v)) return fail("--seconds needs a number of game seconds");
            if (!ParseDouble(v, s) || s < 0) return fail("--seconds needs a number of game seconds at or above 0, not '" + v + "'");
            out.seconds = s;
        } else if (flag == "--seed") {
            std::string v;
            if (!takeValue(v)) return fail("--seed needs a whole number");
            if (!ParseUnsigned(v, out.seed)) return fail("--seed needs a whole number at or above 0, not '" + v + "'");
        } else if (flag == "--data-dir") {
            if (!takeValue(out.dataDir) || out.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (flag == "--save") {
            if (!takeValue(out.savePath) || out.savePath.empty()) return fail("--save needs a file path");
        } else if (flag == "--catch-up") {
            if (!noValue()) return fail("--catch-up takes no value");
            out.catchUp = true;
        } else if (flag == "--scene") {
            if (!takeValue(out.scene) || out.scene.empty()) return fail("--scene needs a scene name");
        } else if (flag == "--autoplay") {
            if (!noValue()) return fail("--autoplay takes no value");
            out.autoplay = true;
        } else if (flag == "--print-save") {
            if (!noValue()) return fail("--print-save takes no value");
            out.printSave = true;
        } else if (flag == "--frame-rate") {
            std::string v;
            std::uint64_t fps = 0;
            if (!takeValue(v)) return fail("--frame-rate needs a number of frames per second");
            // A frame adds at most a third of a second of game time: fewer frames than 3 a
            // second cannot be what they say.
            if (!ParseUnsigned(v, fps) || fps < 3 || fps > 10000)
                return fail("--frame-rate needs a whole number of frames per game second from 3 to 10000 (a frame adds at most "
                            "1/3 s of game time), not '" + v + "'");
            out.frameRate = int(fps);
        } else if (flag == "--report") {
            if (!takeValue(out.reportPath) || out.reportPath.empty()) return fail("--report needs a file path");
        } else if (flag == "--plot") {
            if (!takeValue(out.plotPath) || out.plotPath.empty()) return fail("--plot needs a file path");
        } else if (flag == "--shadows") {
            std::string v;
            if (!takeValue(v)) return fail("--shadows needs soft, sharp, projected or off");
            if (v != "soft" && v != "sharp" && v != "projected" && v != "off")
                return fail("--shadows needs soft, sharp, projected or off, not '" + v + "'");
            out.shadows = v;
        } else if (flag == "--show") {
            std::string v;
            if (!takeValue(v)) return fail("--show needs pause, upgrades or workers");
            if (v != "pause" && v != "upgrades" && v != "workers") return fail("--show needs pause, upgrades or workers, not '" + v + "'");
            out.show = v;
        } else if (flag == "--overview") {
            if (!noValue()) return fail("--overview takes no value");
            out.overview = true;
        } else if (flag == "--windowed" || flag == "--fullscreen") {
            if (!noValue()) return fail(flag + " takes no value");
            out.fullscreen = flag == "--fullscreen";
        } else if (flag == "--size") {
            std::string v;
            if (!takeValue(v)) return fail("--size needs a window size such as 1280x720");
            if (!ParseSize(v, out.width, out.height)) return fail("--size needs a window size such as 1280x720 (each side 64 to 16384), not '" + v + "'");
        } else if (flag == "--music-volume" || flag == "--ambience-volume") {
            std::string v;
            double x = 0;
            if (!takeValue(v) || !ParseDouble(v, x) || x < 0 || x > 1) return fail(flag + " needs a number from 0 to 1" + (v.empty() ? "" : ", not '" + v + "'"));
            (flag == "--music-volume" ? out.musicVolume : out.ambienceVolume) = float(x);
        } else if (flag == "--ui-scale" || flag == "--volume") {
            std::string v;
            double x = 0;
            const bool scale = flag == "--ui-scale";
            if (!takeValue(v)) return fail(flag + (scale ? " needs a number from 0.5 to 3" : " needs a number from 0 to 1"));
            if (!ParseDouble(v, x) || (scale ? (x < 0.5 || x > 3) : (x < 0 || x > 1)))
                return fail(flag + (scale ? " needs a number from 0.5 to 3" : " needs a number from 0 to 1") + ", not '" + v + "'");
            (scale ? out.uiScale : out.volume) = float(x);
        } else if (flag == "--record" || flag == "--replay") {
            std::string& path = flag == "--record" ? out.recordPath : out.replayPath;
            if (!takeValue(path) || path.empty()) return fail(flag + " needs a file path");
        } else if (flag == "--screenshot") {
            if (!takeValue(out.screenshot) || out.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (flag == "--frames") {
            std::string v;
            std::uint64_t n = 0;
            if (!takeValue(v)) return fail("--frames needs a number of frames");
            if (!ParseUnsigned(v, n) || n < 1 || n > 1000000) return fail("--frames needs a number of frames from 1 to 1000000, not '" + v + "'");
            out.frames = int(n);
        } else {
            return fail("unknown option '" + a + "'");
        }
        if (!malformed.empty()) return fail(malformed);
        out.given.insert(flag);
    }
    if (int(!out.exportSave.empty()) + int(!out.importSave.empty()) + int(out.resetSave) + int(out.printSave) > 1)
        return fail("--print-save, --export-save, --import-save and --reset-save go one at a time");
    // Pairs that would do nothing, or never end, are refused rather than run.
    if (out.headless && !out.screenshot.empty())
        return fail("--screenshot draws in a window; it cannot go with --headless (--seconds plays before the picture)");
    if (!out.headless && (!out.reportPath.empty() || !out.plotPath.empty()))
        return fail(std::string(out.reportPath.empty() ? "--plot" : "--report") + " describes a headless run; add --headless");
    if (!out.replayPath.empty()) {
        if (!out.recordPath.empty()) return fail("--record and --replay go one at a time");
        // The recording holds how its session was started; another start would play another game.
        for (const char* flag : {"--seed", "--scene", "--autoplay", "--catch-up", "--save", "--seconds", "--frame-rate"})
            if (out.Given(flag)) return fail(std::string(flag) + " cannot go with --replay: the recording holds how its session started");
        for (const char* flag : {"--print-save", "--export-save", "--import-save", "--reset-save"})
            if (out.Given(flag)) return fail(std::string(flag) + " cannot go with --replay");
    }
    return {};
}

std::string Options::ResolvedDataDir() const { return DataFolders::Resolve(dataDir).data; }

std::string Options::ResolvedSavePath() const
{
    return savePath.empty() ? ResolvedDataDir() + "/save.db" : savePath;
}

}  // namespace app
