#include <gtest/gtest.h>

#include "engine/loop/Application.h"

namespace {

struct Counter : engine::System {
    int count = 0;
};

TEST(Systems, EachApplicationHasItsOwnEvenWhenAnEarlierOneAnsweredTheSameAskFirst)
{
    {
        engine::Application first;
        first.system<Counter>().count = 5;
        EXPECT_EQ(first.findSystem<Counter>()->count, 5);
        engine::Application nested;   // a test's own game inside another
        EXPECT_EQ(nested.findSystem<Counter>(), nullptr);
        EXPECT_EQ(nested.system<Counter>().count, 0);
    }
    engine::Application second;
    EXPECT_EQ(second.findSystem<Counter>(), nullptr);
    EXPECT_EQ(second.system<Counter>().count, 0);
}

}  // namespace
