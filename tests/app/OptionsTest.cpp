// The headless options: accepted forms and the faults a command line can have.
#include <gtest/gtest.h>

#include "app/Options.h"

#include <fstream>
#include <sstream>

using app::Options;

namespace {

Options::Result Parse(std::vector<std::string> args, Options& out) { return Options::Parse(args, out); }


TEST(Options, HeadlessRunOptions)
{
    app::Options o;
    // Values come in both spellings here, as an argument of their own and after an equals sign,
    // and one command line may mix them.
    ASSERT_TRUE(app::Options::Parse({"--headless", "--autoplay", "--seconds", "900", "--frame-rate=60", "--report", "r.json",
                                     "--plot", "p.svg"},
                                    o)
                    .ok);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.frameRate, 60);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.plotPath, "p.svg");
    EXPECT_FALSE(o.printSave);

    app::Options plain;
    ASSERT_TRUE(app::Options::Parse({"--print-save"}, plain).ok);
    EXPECT_TRUE(plain.printSave);
    // An optional without a value tells a rate nobody asked for from one that was given.
    EXPECT_FALSE(plain.frameRate.has_value());
    EXPECT_TRUE(plain.show.empty());

    app::Options shown;
    ASSERT_TRUE(app::Options::Parse({"--show=workers", "--screenshot", "s.png", "--shadows", "off", "--smooth-edges", "on"}, shown).ok);
    EXPECT_EQ(shown.show, "workers");
    EXPECT_EQ(shown.shadows, "off");
    EXPECT_EQ(shown.smoothEdges, "on");
}

TEST(Options, FaultsNameTheOption)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frame-rate"}, {"--frame-rate", "0"}, {"--frame-rate", "-5"}, {"--frame-rate", "fast"}, {"--frame-rate", "1e9"},
        {"--report"},     {"--plot", ""},       {"--autoplay=yes"},     {"--print-save=1"},     {"--show", "shop"}, {"--shadows", "blob"}, {"--smooth-edges", "yes"},
    };
    for (const auto& args : bad) {
        app::Options o;
        auto result = app::Options::Parse(args, o);
        EXPECT_FALSE(result.ok) << args[0];
        // Only the name is looked for, not its value: '--autoplay=yes' is cut at the equals sign
        // to '--autoplay'. Without one, find gives npos and substr keeps the whole argument.
        EXPECT_NE(result.error.find(args[0].substr(0, args[0].find('='))), std::string::npos) << result.error;
    }
}

TEST(Options, MalformedAndMissingValuesAreRefusedNamingTheOption)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The quotes in the messages show the value as typed, spaces included. An option in the place
    // of a value is not swallowed as one: '--data-dir --headless' lacks its folder, although
    // '--headless' follows. Some cases are valid option by option and fail only together, such as
    // --report without --headless.
    const Case cases[] = {
        {{"--seed", " -5"}, "--seed needs a whole number at or above 0, not ' -5'"},
        {{"--data-dir", " d"}, "--data-dir takes no spaces around its value, not ' d'"},
        {{"--seed", "-5"}, "--seed needs a whole number at or above 0, not '-5'"},
        {{"--seed=7 "}, "not '7 '"},
        {{"--seconds", " 3"}, "--seconds"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--save", "--seconds", "3"}, "--save needs a file path"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--export-save", "a.db", "--reset-save"}, "one at a time"},
        {{"--frame-rate", "1"}, "--frame-rate needs a whole number of frames per game second from 3 to 10000"},
        {{"--print-save", "--export-save", "a.db"}, "--print-save, --export-save, --import-save and --reset-save go one at a time"},
        {{"--headless", "--screenshot", "s.png"}, "--screenshot draws in a window; it cannot go with --headless"},
        {{"--report", "r.json"}, "--report describes a headless run; add --headless"},
        {{"--plot", "p.svg", "--seconds", "5"}, "--plot describes a headless run; add --headless"},
        {{"--yes=1"}, "--yes takes no value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--music-volume", "2"}, "--music-volume needs a number from 0 to 1, not '2'"},
        {{"--ambience-volume"}, "--ambience-volume needs a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so nothing set by one refused line can reach the next.
        Options out;
        auto result = Parse(c.args, out);
        EXPECT_FALSE(result.ok) << c.args[0];
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }

    // The same kinds of option in good form must still pass; a parser that refused every line
    // would satisfy the table above.
    Options out;
    ASSERT_TRUE(Parse({"--seed", "5", "--data-dir", "d", "--import-save=old.db", "--headless"}, out).ok);
    EXPECT_EQ(out.seed, 5u);
    EXPECT_EQ(out.dataDir, "d");
    EXPECT_EQ(out.importSave, "old.db");
    EXPECT_TRUE(out.headless);
}

TEST(Options, TheReadmeShowsTheRealHelp)
{
    std::ifstream in(std::string(SCRAP_SOURCE_DIR) + "/README.md");
    // Stops here if the file cannot be opened; otherwise the search below would fail on an empty
    // text and blame the help.
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    // The closing fence follows Usage() directly, so the help must end with a newline. Any change
    // to its wording fails this test until the README carries the new block.
    const std::string block = "```\n$ scrapworks --help\n" + Options::Usage() + "```\n";
    EXPECT_NE(readme.find(block), std::string::npos) << "paste this block into README.md:\n" << block;
}

}  // namespace
