/*
 * Checks the file log sink: the form of its lines, the rotation of a full file, and the rotation
 * of an oversized file when a new sink opens it. The limit is set to 200 bytes so that a few lines
 * are enough to fill a file.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/StoreFiles.h"

namespace {
std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(FileLogSink, EachLineStartsWithTheDateAndTimeOfDayAndAFullFileIsRotated)
{
    testing_support::TempFolder folder;
    const std::string path = folder.File("scrapworks.log");
    {
        engine::FileLogSink sink(path, 200);
        sink.Write(engine::LogLevel::Info, "starting");
        sink.Write(engine::LogLevel::Error, "settings store: cannot write 'x'");
        // The sink is still open, so each line must have reached the file as it was written.
        auto lines = LinesOf(path);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d starting)"))) << lines[0];
        EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d error: settings store: .*)"))) << lines[1];
        // With date and time each line takes about 55 bytes, so three fit in a file and twelve
        // force several rotations. The letter differs per line, which makes the newest one
        // recognisable.
        for (int i = 0; i < 12; ++i) sink.Write(engine::LogLevel::Info, std::string(30, 'a' + char(i)));
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_TRUE(std::filesystem::exists(path + ".2"));
    EXPECT_FALSE(std::filesystem::exists(path + ".3")) << "two old files are kept";
    EXPECT_LT(std::filesystem::file_size(path), 200u);
    // The newest lines are in the current file and .1.
    auto recent = LinesOf(path + ".1");
    for (const std::string& line : LinesOf(path)) recent.push_back(line);
    EXPECT_NE(recent.back().find(std::string(30, 'a' + 11)), std::string::npos);

    // A file already past its size at start is rotated before the run writes to it.
    std::ofstream(path, std::ios::app) << std::string(300, 'z') << "\n";
    engine::FileLogSink next(path, 200);
    next.Write(engine::LogLevel::Info, "next run");
    // The oversized content has moved away, leaving the new line alone.
    ASSERT_EQ(LinesOf(path).size(), 1u);
}
