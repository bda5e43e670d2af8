// The window options kept between runs: the file's round trip, broken files, and the
// command line overriding the file for one run without the override being kept.
#include "app/WindowPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/Options.h"

using app::Options;
using app::WindowPrefs;

namespace {

// Gives each test a folder of its own, named by process id and test name, so tests running side by
// side do not touch each other's file.
class WindowPrefsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("scrap-prefs-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // The config folder is only named here, not made: the first Load must cope without it and
        // Save must create it.
        path = (dir / "config" / WindowPrefs::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& text)
    {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read() const
    {
        std::stringstream s;
        // The temporary stream lives until the end of the statement, long enough to be copied out.
        // For an empty or missing file the result is an empty string.
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(WindowPrefsFile, WhatIsSavedReadsBackAndAMissingFileIsTheDefaultsWithoutAFault)
{
    WindowPrefs::Loaded first = WindowPrefs::Load(path);
    EXPECT_FALSE(first.found);
    EXPECT_EQ(first.fault, "");
    EXPECT_EQ(first.prefs, WindowPrefs{});

    std::string error;
    // Edge smoothing is written once the player has chosen it; until then the file is as it always was.
    for (const char* smooth : {"off", "on", ""}) {
        SCOPED_TRACE(smooth);
        const WindowPrefs mine{1600, 900, true, 1.5f, 0.25f, 0.4f, 0.1f, smooth};
        ASSERT_TRUE(mine.Save(path, error)) << error;   // makes the config folder
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
        const std::string text = Read();
        // 0.4 and 0.1 have no exact float; widened to double, 0.4f would print as
        // 0.4000000059604645. The comma in the fragment makes such a tail fail the search.
        for (const char* written : {"\"musicVolume\": 0.4,", "\"ambienceVolume\": 0.1,", "\"volume\": 0.25"})
            EXPECT_NE(text.find(written), std::string::npos) << "as the player set it, not as a float's binary tail\n" << text;
        // *smooth is the first character, 0 for the empty string. That round comes last, so it
        // also shows that Save replaces the 'on' written before it.
        EXPECT_EQ(text.find("smoothEdges") != std::string::npos, *smooth != 0) << text;
        WindowPrefs::Loaded back = WindowPrefs::Load(path);
        EXPECT_TRUE(back.found);
        EXPECT_EQ(back.fault, "");
        EXPECT_EQ(back.prefs, mine);
    }

    Write(R"({"volume": 0.5})");   // a field left out keeps its default
    WindowPrefs half;
    half.volume = 0.5f;
    EXPECT_EQ(WindowPrefs::Load(path).prefs, half);
}

TEST_F(WindowPrefsFile, ABrokenFileNamesItselfAndItsFaultAndGivesTheDefaults)
{
    struct Case {
        std::string text, fault;
    };
    // The limits are checked field by field, but one fault rejects the file as a whole: in the
    // case with volume 0.5 and fullscreen 1 the good volume is dropped too.
    const Case cases[] = {
        {"{\"width\": 1600,", "it is not JSON"},
        {"", "it is not JSON"},
        {"[1280, 720]", "it holds no JSON object"},
        {R"({"width": 10})", "\"width\" must be a whole number from 64 to 16384, not 10"},
        {R"({"height": 720.5})", "\"height\" must be a whole number from 64 to 16384, not 720.5"},
        {R"({"uiScale": 9})", "\"uiScale\" must be a number from 0.5 to 3, not 9"},
        {R"({"volume": "loud"})", "\"volume\" must be a number from 0 to 1, not \"loud\""},
        {R"({"volume": 0.5, "fullscreen": 1})", "\"fullscreen\" must be true or false, not 1"},
        {R"({"musicVolume": 1.5})", "\"musicVolume\" must be a number from 0 to 1, not 1.5"},
        {R"({"ambienceVolume": -0.1})", "\"ambienceVolume\" must be a number from 0 to 1, not -0.1"},
        {R"({"smoothEdges": true})", "\"smoothEdges\" must be \"on\" or \"off\", not true"},
        {R"({"smoothEdges": "auto"})", "\"smoothEdges\" must be \"on\" or \"off\", not \"auto\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        WindowPrefs::Loaded loaded = WindowPrefs::Load(path);
        EXPECT_TRUE(loaded.found);
        // Equality, not a search: the message names one fault, with the path and the value as
        // written.
        EXPECT_EQ(loaded.fault, "the options file '" + path + "' is broken: " + c.fault);
        EXPECT_EQ(loaded.prefs, WindowPrefs{}) << "nothing half-read from a broken file";
        EXPECT_EQ(Read(), c.text) << "reading never rewrites the file";
    }
}

TEST(WindowPrefs, TheCommandLineOverridesTheFileForTheRunAndOnlyWhatThePlayerChangesIsKept)
{
    const WindowPrefs stored{1600, 900, true, 1.5f, 0.25f, 0.7f, 0.7f, "off"};
    struct Case {
        std::vector<std::string> args;
        WindowPrefs run;
    };
    const Case cases[] = {
        {{}, stored},
        {{"--size", "800x600"}, {800, 600, true, 1.5f, 0.25f, 0.7f, 0.7f, "off"}},
        {{"--windowed"}, {1600, 900, false, 1.5f, 0.25f, 0.7f, 0.7f, "off"}},
        {{"--fullscreen"}, stored},
        {{"--ui-scale=2", "--volume", "1"}, {1600, 900, true, 2, 1, 0.7f, 0.7f, "off"}},
        {{"--seed", "7", "--headless"}, stored},
        {{"--music-volume", "0", "--ambience-volume=0.5"}, {1600, 900, true, 1.5f, 0.25f, 0, 0.5f, "off"}},
        {{"--smooth-edges", "on"}, {1600, 900, true, 1.5f, 0.25f, 0.7f, 0.7f, "on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Options options;
        ASSERT_TRUE(Options::Parse(c.args, options).ok);
        // Called after Parse, since it only fills what the command line left open: with --size
        // 800x600 the width and height stay and the rest comes from the file.
        stored.FillUnset(options);
        EXPECT_EQ(WindowPrefs::Of(options), c.run);
    }

    // A run with --size 800x600 --smooth-edges on where the player then turns the volume down:
    // the file keeps its own size and smoothing and takes the new volume; smoothing switched in
    // the pause panel is kept.
    WindowPrefs kept = stored;
    const WindowPrefs run{800, 600, true, 1.5f, 0.25f, 0.7f, 0.7f, "on"};
    // The options before and after are equal, so there is nothing to keep, even though both differ
    // from the stored ones.
    EXPECT_FALSE(kept.Keep(run, run));
    WindowPrefs quieter = run;
    quieter.volume = 0.1f;
    EXPECT_TRUE(kept.Keep(run, quieter));
    // Only volume differs between run and quieter, so 0.25 becomes 0.1 and the size and smoothing
    // of the command line stay out.
    EXPECT_EQ(kept, (WindowPrefs{1600, 900, true, 1.5f, 0.1f, 0.7f, 0.7f, "off"}));
    WindowPrefs resized = quieter;
    resized.width = 1024;
    EXPECT_TRUE(kept.Keep(quieter, resized));
    // Fields are taken one at a time: the width becomes 1024, while the height stays at the stored
    // 900 and not the window's 600.
    EXPECT_EQ(kept, (WindowPrefs{1024, 900, true, 1.5f, 0.1f, 0.7f, 0.7f, "off"}));
    WindowPrefs rough = resized;
    rough.smoothEdges = "off";
    // Returns true although the kept value was 'off' already: what counts is the player's change
    // from on to off, not a difference from kept.
    EXPECT_TRUE(kept.Keep(resized, rough));
    EXPECT_EQ(kept.smoothEdges, "off");
    WindowPrefs smooth = rough;
    smooth.smoothEdges = "on";
    EXPECT_TRUE(kept.Keep(rough, smooth));
    EXPECT_EQ(kept.smoothEdges, "on");
}

}  // namespace
