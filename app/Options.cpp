#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

std::string Options::Usage()
{
    return "Usage: scrapworks [options]\n"
           "\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "  --headless        no window: step the game at a fixed frame step as fast as the machine allows\n"
           "  --seconds N       game seconds to run headless, then quit as a player would (everything is saved)\n"
           "  --seed S          seed of the game's random source (a whole number; default 1)\n"
           "  --data-dir DIR    folder for the save (save.db), logs and every other file the game writes\n"
           "                    (default $XDG_DATA_HOME/scrapworks, else ~/.local/share/scrapworks)\n"
           "  --save PATH       the save file alone (default DIR/save.db)\n"
           "  --scene NAME      the scene to run (default GameScene2)\n"
           "  --autoplay        the autopilot plays the game (headless or in the window)\n"
           "  --frame-rate N    headless frames per game second (default: the game's target, 150)\n"
           "  --report FILE     headless: write the run's milestones, money, cars and frame costs as JSON\n"
           "  --plot FILE.svg   headless: draw money, cars sold and areas open over game time\n"
           "  --print-save      print the save as one JSON object and exit\n";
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
        auto takeValue = [&](std::string& into) -> bool {
            if (inlineValue) {
                into = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            into = args[++i];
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
            if (!ParseUnsigned(v, fps) || fps < 1 || fps > 10000)
                return fail("--frame-rate needs a whole number of frames per second from 1 to 10000, not '" + v + "'");
            out.frameRate = int(fps);
        } else if (flag == "--report") {
            if (!takeValue(out.reportPath) || out.reportPath.empty()) return fail("--report needs a file path");
        } else if (flag == "--plot") {
            if (!takeValue(out.plotPath) || out.plotPath.empty()) return fail("--plot needs a file path");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return {};
}

std::string Options::ResolvedDataDir() const
{
    if (!dataDir.empty()) return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/scrapworks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/scrapworks";
    return "scrapworks-data";
}

std::string Options::ResolvedSavePath() const
{
    return savePath.empty() ? ResolvedDataDir() + "/save.db" : savePath;
}

}  // namespace app
