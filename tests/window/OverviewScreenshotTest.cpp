#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/process/GameProcess.h"

namespace {

// The height of the view a screenshot was taken from, as its log line tells it.
float ViewHeight(const std::string& log)
{
    const size_t at = log.rfind("(viewed from ");
    float x = 0, y = -1, z = 0;
    if (at == std::string::npos || std::sscanf(log.c_str() + at, "(viewed from %f, %f, %f)", &x, &y, &z) != 3) return -1;
    return y;
}

// A screenshot of an autoplayed factory from above: the overview is there on the picture,
// not left for a later frame.
TEST(OverviewScreenshot, AfterAnAutoplayedRunTheScreenshotShowsTheOverviewAskedFor)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("scrap-overview-" + std::to_string(::getpid()));
    float heights[2] = {};
    for (int overview = 0; overview < 2; ++overview) {
        const std::string data = dir + "/" + std::to_string(overview);
        std::vector<std::string> args = {"--data-dir", data, "--autoplay", "--seconds", "6", "--screenshot", data + "/shot.png"};
        if (overview) args.push_back("--overview");
        std::string output;
        ASSERT_EQ(testing_support::GameProcess::Run(args, output, dir + "/out.txt"), 0) << output;
        ASSERT_TRUE(std::filesystem::exists(data + "/shot.png"));
        heights[overview] = ViewHeight(testing_support::GameProcess::ReadFile(data + "/scrapworks.log"));
    }
    std::filesystem::remove_all(dir);
    // The follow view stands 15.5 m up its line over the figure, 2.6 times that out through its long lens.
    EXPECT_NEAR(heights[0], 41.0f, 1.0f) << "without it, the follow view over the worker";
    EXPECT_GT(heights[1], heights[0] + 5) << "with it, the view of the whole factory from higher above";
}

}  // namespace
