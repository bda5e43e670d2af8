/*
 * Turns the words of the command line into an Options and prints the help, both from the one table
 * kOptions. Parse finds each word's row, takes a value if the row calls for one, lets the row's
 * setter check and store it, and notes the flag in `given`. Only after the last word does it
 * refuse options that do not go together, so their order does not matter. The first error ends
 * parsing with a message, and `out` then keeps what was set before it. The Resolved functions work
 * out paths from the finished options through DataFolders.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "app/DataFolders.h"

namespace app {

namespace {
// strtod and strtoull skip leading spaces (and strtoull then wraps " -5" round to a huge
// number): a value with spaces is malformed here as it is for every option.
bool Spaced(const std::string& text)
{
    // Only the two ends are looked at; a space inside, as in "1 2", stops the number parsers early
    // and fails their end test. The casts are needed because isspace is undefined for a negative
    // char other than EOF.
    return !text.empty() && (std::isspace((unsigned char)text.front()) || std::isspace((unsigned char)text.back()));
}

// True only when the whole text is one finite number. `out` may be written even on false, so
// callers parse into a local first.
bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty() || Spaced(text)) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // fail a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end test refuses "1.5x", errno refuses 1e999, and isfinite refuses "inf" and "nan",
    // which strtod itself accepts.
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// Digits only, in base ten, so "010" is 10. The range is that of 64 bits: 18446744073709551615
// passes and one more sets errno and fails.
bool ParseUnsigned(const std::string& text, std::uint64_t& out)
{
    // strtoull would accept a sign and wrap "-5" round to a huge number, so signs are turned away
    // before it runs.
    if (text.empty() || Spaced(text) || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
bool ParseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2"
    // for the height, which is no number. A capital 'X' is not a separator.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    // Checked while still 64 bits wide, so the casts to int below cannot lose anything. On failure
    // width and height keep their old values.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
}
}  // namespace

namespace {
// One option of the command line: how it is written, the value it takes, what --help says
// about it, and how it fills the options. Parsing, --help and the README's block all come
// from the table below, in its order.
struct OptionRow {
    const char* name;    // "--seed"
    // Parse decides by this pointer alone whether the option takes a value.
    const char* value;   // what --help calls its value ("S"); nullptr: it takes none
    // Break lines with a bare '\n'; Usage adds the indent.
    const char* help;    // --help's lines, '\n' between them
    // Must not be null in a row that has a value: Parse appends it to a std::string.
    const char* needs;   // what the option says it needs when its value is missing
    const char* valid;   // ... and when the value given is not one (nullptr: the same)
    // Fills `out` from the value ("" for an option that takes none); false: not a valid value.
    bool (*set)(Options& out, const std::string& value);
};

// An option that switches something on.
template <bool Options::*field> bool Switch(Options& o, const std::string&)
{
    // The field is a template argument, so each switch is a plain function of its own and fits the
    // row's `set` pointer.
    o.*field = true;
    return true;
}
// An option naming a file, a folder or a scene: any text but none.
template <std::string Options::*field> bool Text(Options& o, const std::string& v)
{
    // Stored before it is tested: an empty value, as from "--save=", overwrites the field and then
    // fails the parse.
    o.*field = v;
    return !v.empty();
}
// A number from `low` to `high`.
template <float Options::*field, int low, int high> bool Number(Options& o, const std::string& v)
{
    // The range is tested on the double, before rounding to float. The bounds are whole numbers,
    // both included, which is why --ui-scale with its 0.5 has a function of its own.
    double x = 0;
    if (!ParseDouble(v, x) || x < low || x > high) return false;
    o.*field = float(x);
    return true;
}

// A new option needs only a row here to be parsed and listed by --help. The defaults named in the
// help are just text that no setter applies, so they have to be changed along with the real ones.
// Setters written as lambdas must capture nothing, or they would not convert to a function
// pointer.
const OptionRow kOptions[] = {
    {"--help", nullptr, "print this help and exit", nullptr, nullptr, Switch<&Options::help>},
    {"--version", nullptr, "print the version and exit", nullptr, nullptr, Switch<&Options::version>},
    {"--headless", nullptr, "no window: step the game at a fixed frame step as fast as the machine allows", nullptr, nullptr,
     Switch<&Options::headless>},
    {"--seconds", "N", "game seconds to run headless after any catch-up, then quit as a player would (everything is saved)",
     "a number of game seconds", "a number of game seconds at or above 0",
     [](Options& o, const std::string& v) {
         // Parsed into a local so that o.seconds stays as it was when the value is bad. 0 is
         // valid: HeadlessRun then stops before its first frame.
         double s = 0;
         if (!ParseDouble(v, s) || s < 0) return false;
         o.seconds = s;
         return true;
     }},
    {"--seed", "S", "seed of the game's random source (a whole number; default 1)", "a whole number", "a whole number at or above 0",
     [](Options& o, const std::string& v) { return ParseUnsigned(v, o.seed); }},
    {"--data-dir", "DIR",
     "one folder for the save, the settings, the log and every other file the\n"
     "game writes (default: the save in $XDG_DATA_HOME/scrapworks, settings in\n"
     "$XDG_CONFIG_HOME/scrapworks, log and events in $XDG_STATE_HOME/scrapworks)",
     "a folder", nullptr, Text<&Options::dataDir>},
    {"--save", "PATH", "the save file alone (default save.db in the data folder); a file there must be a save", "a file path", nullptr,
     Text<&Options::savePath>},
    {"--scene", "NAME", "the scene to run (default GameScene2; demos: fps, mobile, runner, car, itemlist)", "a scene name", nullptr,
     Text<&Options::scene>},
    {"--catch-up", nullptr, "headless: also run the factory for the time away since the save's last write, in frames of one physics step as a window does", nullptr, nullptr,
     Switch<&Options::catchUp>},
    {"--autoplay", nullptr, "the autopilot plays the game (headless or in the window)", nullptr, nullptr, Switch<&Options::autoplay>},
    // A frame adds at most a third of a second of game time: fewer frames than 3 a second
    // cannot be what they say.
    {"--frame-rate", "N", "headless frames per game second, 3 to 10000 (default: the game's target, 150)",
     "a number of frames per second",
     "a whole number of frames per game second from 3 to 10000 (a frame adds at most 1/3 s of game time)",
     [](Options& o, const std::string& v) {
         std::uint64_t fps = 0;
         if (!ParseUnsigned(v, fps) || fps < 3 || fps > 10000) return false;
         o.frameRate = int(fps);
         return true;
     }},
    {"--report", "FILE", "headless: write the run's milestones, money, cars, frame costs and footprint as JSON", "a file path",
     nullptr, Text<&Options::reportPath>},
    {"--plot", "FILE.svg", "headless: draw money, cars sold and areas open over game time", "a file path", nullptr, Text<&Options::plotPath>},
    {"--print-save", nullptr, "print the save as one JSON object and exit", nullptr, nullptr, Switch<&Options::printSave>},
    {"--export-save", "FILE", "write a copy of the save to FILE (never over a file already there unless --yes) and exit",
     "a file path", nullptr, Text<&Options::exportSave>},
    {"--import-save", "FILE", "replace the save by FILE (the current one is backed up first) and exit", "a file path", nullptr,
     Text<&Options::importSave>},
    {"--reset-save", nullptr, "start over: back up the save, then empty it (asks first) and exit", nullptr, nullptr, Switch<&Options::resetSave>},
    {"--yes", nullptr, "answer yes to --reset-save's question; --export-save may then replace a file", nullptr, nullptr, Switch<&Options::yes>},
    {"--windowed", nullptr, "play in a window (the default)", nullptr, nullptr,
     [](Options& o, const std::string&) {
         // Sets the field rather than doing nothing, so the later option wins: "--fullscreen
         // --windowed" plays in a window.
         o.fullscreen = false;
         return true;
     }},
    {"--fullscreen", nullptr, "play fullscreen (F11 or Alt+Enter switches while playing)", nullptr, nullptr, Switch<&Options::fullscreen>},
    {"--size", "WxH", "the window's size in pixels (default 1280x720)", "a window size such as 1280x720",
     "a window size such as 1280x720 (each side 64 to 16384)",
     [](Options& o, const std::string& v) { return ParseSize(v, o.width, o.height); }},
    {"--ui-scale", "X", "interface scale from 0.5 to 3 (default 1; also in the pause panel)", "a number from 0.5 to 3", nullptr,
     [](Options& o, const std::string& v) {
         double x = 0;
         if (!ParseDouble(v, x) || x < 0.5 || x > 3) return false;
         o.uiScale = float(x);
         return true;
     }},
    {"--volume", "V", "master volume from 0 to 1 (default 0.8; also in the pause panel)", "a number from 0 to 1", nullptr,
     Number<&Options::volume, 0, 1>},
    {"--music-volume", "V", "the music's volume from 0 to 1, under the master volume (default 0.7; also in the pause panel)",
     "a number from 0 to 1", nullptr,
     Number<&Options::musicVolume, 0, 1>},
    {"--ambience-volume", "V", "the factory ambience's volume from 0 to 1, likewise (default 0.7; also in the pause panel)",
     "a number from 0 to 1", nullptr,
     Number<&Options::ambienceVolume, 0, 1>},
    {"--screenshot", "FILE", "draw --frames frames (after --seconds of play, if given), save a PNG and quit", "a file name", nullptr,
     Text<&Options::screenshot>},
    {"--frames", "N", "frames to draw before the screenshot (default 1; with --replay, the recorded frame shown)",
     "a number of frames", "a number of frames from 1 to 1000000",
     [](Options& o, const std::string& v) {
         std::uint64_t n = 0;
         // The upper bound also guards the cast: 4294967297 would typically turn into 1 as an int.
         if (!ParseUnsigned(v, n) || n < 1 || n > 1000000) return false;
         o.frames = int(n);
         return true;
     }},
    {"--overview", nullptr, "start on the view of the whole factory from above (F2 switches)", nullptr, nullptr, Switch<&Options::overview>},
    {"--shadows", "KIND", "sun shadows soft, sharp, projected (the software renderer's default) or off",
     "soft, sharp, projected or off", nullptr,
     [](Options& o, const std::string& v) {
         // Compared exactly, so "Soft" is refused; whatever reads o.shadows after a successful
         // parse can count on one of these four words if the option was given.
         if (v != "soft" && v != "sharp" && v != "projected" && v != "off") return false;
         o.shadows = v;
         return true;
     }},
    {"--smooth-edges", "ON|OFF", "anti-aliasing by a filter over the scene (default: on for a graphics card\n"
     "without multisampling; off on the software renderer, where it costs more than the scene;\n"
     "also in the pause panel)",
     "on or off", nullptr,
     [](Options& o, const std::string& v) {
         if (v != "on" && v != "off") return false;
         o.smoothEdges = v;
         return true;
     }},
    {"--show", "WHAT",
     "open the pause panel (pause) or an upgrade panel (upgrades, workers)\n"
     "once the game is up, as for a screenshot",
     "pause, upgrades or workers", nullptr,
     [](Options& o, const std::string& v) {
         if (v != "pause" && v != "upgrades" && v != "workers") return false;
         o.show = v;
         return true;
     }},
    {"--record", "FILE",
     "write down the session (window or headless) as it goes: its save at the start,\n"
     "every frame's step and input, and its digest at the end",
     "a file path", nullptr, Text<&Options::recordPath>},
    {"--replay", "FILE",
     "play a recorded session again from its save and seed, frame for frame (with\n"
     "--headless as fast as the machine allows), and check it ends on the recorded digest",
     "a file path", nullptr, Text<&Options::replayPath>},
};

// Matches whole names only, with no abbreviations. The result points into the static table and so
// stays valid; it is null for an unknown flag.
const OptionRow* Find(const std::string& flag)
{
    for (const OptionRow& row : kOptions)
        if (flag == row.name) return &row;
    return nullptr;
}
}  // namespace

std::string Options::Usage()
{
    // The options' column is 18 wide; a longer name and value pushes its help two spaces on.
    constexpr size_t kColumn = 18;
    std::string usage = "Usage: scrapworks [options]\n\n";
    for (const OptionRow& row : kOptions) {
        std::string left = std::string(row.name) + (row.value ? std::string(" ") + row.value : "");
        // "--seed S" is 8 long and gets 10 spaces. "--export-save FILE" is exactly 18, which
        // counts as too long, so it gets the two spaces; without them its help would touch the
        // value.
        left += left.size() < kColumn ? std::string(kColumn - left.size(), ' ') : "  ";
        std::string help = row.help;
        // Further lines are indented by 20: the two spaces before each option plus the column. The
        // search goes on just after the break it found, and the inserted spaces hold no new one,
        // so the loop ends.
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, std::string(kColumn + 2, ' '));
        usage += "  " + left + help + "\n";
    }
    // These numbers are written out by hand: 7 is FrameTape::kDigestMissed, and changing one means
    // changing the other.
    return usage +
           "\n"
           "Exit status: 0 done, 1 a save command failed or was not confirmed, 2 a bad option or a\n"
           "broken authored file, 3 another running game holds the save (or its lock cannot be taken),\n"
           "4 the scene failed to load, 5 progress could not all be written to the save, 6 no window could\n"
           "be opened (no display; --headless plays without one), 7 a replay did not end on its recorded digest.\n";
}

// `args` must not include the program's name, since its first word is already read as an option.
// An option given twice keeps its later value.
Options::Result Options::Parse(const std::vector<std::string>& args, Options& out)
{
    auto fail = [](std::string why) { return Result{false, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The one short form; it is looked up and recorded in `given` under its long name.
        std::string flag = a == "-h" ? "--help" : a;
        std::optional<std::string> value;
        // Cut at the first '=', so "--save=a=b" names the file "a=b". "--save=" holds an empty
        // value rather than none, so the next word is not taken for it and the setter gets to
        // refuse it.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        const OptionRow* row = Find(flag);
        if (!row) return fail("unknown option '" + a + "'");
        if (!row->value) {
            // Without this, "--headless=off" would switch headless on.
            if (value) return fail(flag + " takes no value");
            row->set(out, "");
        } else {
            // A value is the next word unless that is another option ("--data-dir --headless"
            // names no folder).
            if (!value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
            // Also reached when the next word begins with "--"; such a value can still be given as
            // "--save=--name". A single dash does not count as an option, so "--seed -5" goes on
            // to the setter and is refused there as a bad value.
            if (!value) return fail(flag + " needs " + row->needs);
            const std::string& v = *value;
            // The rejected text is quoted unless it is empty, where quoting would show nothing.
            if (!row->set(out, v)) return fail(flag + " needs " + (row->valid ? row->valid : row->needs) + (v.empty() ? "" : ", not '" + v + "'"));
            // Surrounding spaces make a value malformed, for every option alike.
            if (Spaced(v)) return fail(flag + " takes no spaces around its value, not '" + v + "'");
        }
        // Recorded only once the value has been accepted. The set tells an option given with its
        // default value from one not given, which the fields cannot; the --replay checks below
        // depend on that.
        out.given.insert(flag);
    }
    // Each of the four counts as 0 or 1, so none or one passes: --reset-save with --print-save
    // makes 2 and is refused.
    if (int(!out.exportSave.empty()) + int(!out.importSave.empty()) + int(out.resetSave) + int(out.printSave) > 1)
        return fail("--print-save, --export-save, --import-save and --reset-save go one at a time");
    // Pairs that would do nothing, or never end, are refused rather than run.
    if (out.headless && !out.screenshot.empty())
        return fail("--screenshot draws in a window; it cannot go with --headless (--seconds plays before the picture)");
    // With both options given the message names --report.
    if (!out.headless && (!out.reportPath.empty() || !out.plotPath.empty()))
        return fail(std::string(out.reportPath.empty() ? "--plot" : "--report") + " describes a headless run; add --headless");
    if (!out.replayPath.empty()) {
        if (!out.recordPath.empty()) return fail("--record and --replay go one at a time");
        // The recording holds how its session was started; another start would play another game.
        for (const char* flag : {"--seed", "--scene", "--autoplay", "--catch-up", "--save", "--seconds", "--frame-rate"})
            if (out.Given(flag)) return fail(std::string(flag) + " cannot go with --replay: the recording holds how its session started");
        // These work on the save and exit, so there would be no session to play.
        for (const char* flag : {"--print-save", "--export-save", "--import-save", "--reset-save"})
            if (out.Given(flag)) return fail(std::string(flag) + " cannot go with --replay");
    }
    return {};
}

// The environment is read at each call, and only when --data-dir was not given.
std::string Options::ResolvedDataDir() const { return DataFolders::Resolve(dataDir).data; }

std::string Options::ResolvedSavePath() const
{
    // --save moves this one file and leaves the data folder where it is. With "--data-dir /d" the
    // save is /d/save.db; with neither option and XDG_DATA_HOME=/x it is /x/scrapworks/save.db.
    return savePath.empty() ? ResolvedDataDir() + "/save.db" : savePath;
}

}  // namespace app
