// The headless options: accepted forms and the faults a command line can have.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, HeadlessRunOptions)
{
    app::Options o;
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
    EXPECT_FALSE(plain.frameRate.has_value());
}

TEST(Options, FaultsNameTheOption)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frame-rate"}, {"--frame-rate", "0"}, {"--frame-rate", "-5"}, {"--frame-rate", "fast"}, {"--frame-rate", "1e9"},
        {"--report"},     {"--plot", ""},       {"--autoplay=yes"},     {"--print-save=1"},
    };
    for (const auto& args : bad) {
        app::Options o;
        auto result = app::Options::Parse(args, o);
        EXPECT_FALSE(result.ok) << args[0];
        EXPECT_NE(result.error.find(args[0].substr(0, args[0].find('='))), std::string::npos) << result.error;
    }
}

}  // namespace
