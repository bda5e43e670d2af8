/*
 * Checks how the data, config and state folders are resolved, using a table of environments with
 * an optional data directory and the expected paths. Resolve receives its variables through a
 * lookup function, so each case supplies its own.
 */
#include "app/DataFolders.h"

#include <gtest/gtest.h>

#include <map>

using app::DataFolders;

TEST(DataFolders, FollowTheXdgVariablesIgnoringRelativeOnesAndDataDirHoldsAll)
{
    // An empty dataDir stands for no override, and an empty expected path for a folder that cannot
    // be resolved.
    struct Case {
        std::map<std::string, std::string> env;
        std::string dataDir;
        DataFolders expected;
    };
    const Case cases[] = {
        {{{"HOME", "/home/p"}}, "", {"/home/p/.local/share/scrapworks", "/home/p/.config/scrapworks", "/home/p/.local/state/scrapworks"}},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}},
         "",
         {"/d/scrapworks", "/c/scrapworks", "/s/scrapworks"}},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "./s"}},
         "",
         {"/home/p/.local/share/scrapworks", "/home/p/.config/scrapworks", "/home/p/.local/state/scrapworks"}},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}}, "mine", {"mine", "mine", "mine"}},
        // No home: no folder, not one beside wherever the game was started.
        {{{"HOME", "relative"}, {"XDG_CONFIG_HOME", "/c"}}, "", {"", "/c/scrapworks", ""}},
        {{}, "mine", {"mine", "mine", "mine"}},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            // Null marks an unset name, which keeps it distinct from one set to an empty string,
            // as in the third case.
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        DataFolders got = DataFolders::Resolve(c.dataDir, env);
        EXPECT_EQ(got.data, c.expected.data);
        EXPECT_EQ(got.config, c.expected.config);
        EXPECT_EQ(got.state, c.expected.state);
        // Config does not count: the case with a relative home gets a config folder, yet is
        // incomplete without data and state.
        EXPECT_EQ(got.complete(), !c.expected.data.empty() && !c.expected.state.empty());
    }
}
