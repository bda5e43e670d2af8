/*
 * Checks subscribing, unsubscribing and raising on one event shared by the tests. Listeners record
 * what they hear, so the order and number of calls can be read from their lists. They live on each
 * test's stack while the event is global, so the fixture clears the subscriptions after every
 * test.
 */
#include <vector>

#include "engine/events/Event.h"
#include "tests/support/SceneFixture.h"

namespace {

engine::Event<int> onSold;

struct Listener {
    std::vector<int> heard;
    Listener* other = nullptr;
    void Heard(int area) { heard.push_back(area); }
    // The minus sign shows in the shared list which of the two handlers ran.
    void Other(int area) { heard.push_back(-area); }
    void LeaveDuringRaise(int area)
    {
        heard.push_back(area);
        onSold.Unsubscribe(this, &Listener::LeaveDuringRaise);
        if (other) onSold.Subscribe(other, &Listener::Heard);
    }
    void Fail(int) { throw std::runtime_error("broken listener"); }
};

class Events : public ::testing::Test {
protected:
    ~Events() override { onSold.Clear(); }
};

TEST_F(Events, SameHandlerTwiceIsCalledTwiceAndUnsubscribeRemovesOne)
{
    Listener a;
    onSold.Raise(1);   // nobody listens: nothing happens
    onSold.Subscribe(&a, &Listener::Heard);
    onSold.Subscribe(&a, &Listener::Heard);
    onSold.Subscribe(&a, &Listener::Other);
    onSold.Raise(2);
    onSold.Unsubscribe(&a, &Listener::Heard);
    onSold.Raise(3);
    onSold.Unsubscribe(&a, &Listener::Heard);
    onSold.Unsubscribe(&a, &Listener::Heard);   // not subscribed any more: no change
    onSold.Raise(4);
    // Raise 2 reaches Heard twice and Other once, raise 3 reaches each once, and raise 4 reaches
    // Other alone.
    EXPECT_EQ(a.heard, (std::vector<int>{2, 2, -2, 3, -3, -4}));
}

TEST_F(Events, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Listener leaver, late, after;
    leaver.other = &late;
    onSold.Subscribe(&leaver, &Listener::LeaveDuringRaise);
    onSold.Subscribe(&after, &Listener::Heard);
    onSold.Raise(1);
    onSold.Raise(2);
    EXPECT_EQ(leaver.heard, (std::vector<int>{1}));
    EXPECT_EQ(after.heard, (std::vector<int>{1, 2})) << "the rest of the raise still runs";
    // `late` was added during raise 1, so it first hears raise 2.
    EXPECT_EQ(late.heard, (std::vector<int>{2}));
}

TEST_F(Events, AFailingHandlerIsLoggedAndTheOthersStillHear)
{
    engine::Log::SetConsoleFallback(false);
    engine::LogCapture log;
    Listener broken, fine;
    onSold.Subscribe(&broken, &Listener::Fail);
    onSold.Subscribe(&fine, &Listener::Heard);
    onSold.Raise(5);
    EXPECT_EQ(fine.heard, (std::vector<int>{5}));
    EXPECT_TRUE(log.Contains("broken listener"));
    // The setting is global and has to be put back. The checks above are EXPECTs, so a failed one
    // does not skip this line.
    engine::Log::SetConsoleFallback(true);
}

}  // namespace
