/*
 * Checks the order in which an event runs its listeners and how it copes with changes and
 * exceptions during a run.
 */
#include "engine/ui/UIEvent.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

TEST(UIEvent, ListenersAreRemovedByIdAndChangesDuringInvokeApplyNextTime)
{
    engine::LogCapture log;
    engine::UIEvent done;
    std::vector<int> ran;
    int second = 0;
    done.AddListener([&] { ran.push_back(1); });
    // Removes itself and adds a third listener while running: the first Invoke records 1, 2 and
    // the second 1, 3.
    second = done.AddListener([&] {
        ran.push_back(2);
        done.RemoveListener(second);
        done.AddListener([&] { ran.push_back(3); });
    });
    done.AddListener([] { throw std::runtime_error("broken action"); });
    done.Invoke();
    done.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_FALSE(done.RemoveListener(second)) << "already gone";
    EXPECT_TRUE(log.Contains("broken action"));
    done.RemoveAllListeners();
    ran.clear();
    done.Invoke();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
