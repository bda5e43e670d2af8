/*
 * Opens the game with a stored time of last play and a wall clock set by hand, then checks how
 * much of the missed time is run through, what it made and which time is left in the store for the
 * next start. Stepping frames moves simulated time only; `now` stands still unless a test moves
 * it, so the stored time can be compared to the second. A small component earns at a known rhythm,
 * which makes the expected totals a matter of counting. The text tests at the end need no scene.
 */
#include "game/core/TimeAway.h"

#include <climits>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/tasks/Task.h"
#include "game/core/GameEvents.h"
#include "game/core/GeneralCanvas.h"
#include "tests/support/GameFixture.h"

using General::TimeAway;

namespace {

// A fixed present, so a stored time can be written as this less the seconds away.
constexpr std::int64_t kNow = 1'800'000'000;

// Stands in for a working line: a car completed and sold for 50 every minute of game
// time, half a minute into each.
class MinuteLine : public engine::Component {
protected:
    void Start() override { Run(); }

private:
    engine::Task Run()
    {
        co_await engine::Delay(30);
        // The minute's wait is the loop's step, not part of its body, so cars come at 30, 90, 150
        // s and so on: 10 within 600 s and 60 within 3600 s.
        for (;; co_await engine::Delay(60)) {
            General::GameEvents::CarCompleted(1, nullptr);
            General::GameEvents::PourMoney(1, 50);
        }
    }
};

class TimeAwayTest : public testing_support::GameFixture {
protected:
    TimeAwayTest()
    {
        // The clock is static and holds this fixture's `this`, so the destructor has to drop it
        // before the object goes.
        TimeAway::wallClock = [this] { return now; };
        scene().CreateObject("Line").AddComponent<MinuteLine>();
    }
    ~TimeAwayTest() override
    {
        TimeAway::wallClock = nullptr;
        // Also static, and the last row of the headless test leaves it false; without this, later
        // tests would start with it off.
        TimeAway::enabled = true;
    }
    // An empty `stored` leaves the store as it is, so a caller can test a first start or a value
    // it put there itself. The single quarter-second frame lets the new component start, and
    // counts as simulated time too.
    TimeAway& Open(const std::string& stored)
    {
        if (!stored.empty()) engine::Prefs::SetString(TimeAway::kStoredKey, stored);
        auto& away = scene().CreateObject("TimeAway").AddComponent<TimeAway>();
        StepFrames(1, 0.25);
        return away;
    }
    std::string Stored() const { return engine::Prefs::GetString(TimeAway::kStoredKey); }
    std::int64_t now = kNow;
};

}  // namespace

TEST_F(TimeAwayTest, AnHourAwayRunsTheFactoryForAnHourFastThenSaysWhatItMade)
{
    TimeAway& away = Open(std::to_string(kNow - 3600));
    EXPECT_TRUE(away.isCatchingUp());
    EXPECT_TRUE(app.fastForward()) << "the loop runs the catch-up unpaced";
    EXPECT_DOUBLE_EQ(away.awaySeconds(), 3600);
    Step(1800, 0.25);
    EXPECT_NEAR(away.simulatedSeconds(), 1800.5, 0.5);
    away.gameObject().SetActive(false);   // as a quit does
    // The old time moves on by whole simulated seconds and the cast drops the fraction: 1800.25 s
    // done of 3600 leaves kNow - 1800.
    EXPECT_EQ(Stored(), std::to_string(kNow - 3600 + std::int64_t(away.simulatedSeconds())))
        << "a quit now keeps the rest for the next start";
    // Switched on again, it carries on instead of beginning anew: some 1800 s before and 1799 s
    // now leave about a second to go.
    away.gameObject().SetActive(true);
    Step(1799, 0.25);
    // At the game's own frame rate the store writes only every quarter second; the end of
    // the catch-up writes at once, so a kill right after it loses none of what it made.
    while (away.awaySeconds() - away.simulatedSeconds() > 0.1) StepFrames(1, 1.0 / 150);
    // Something is written and flushed by hand just before the end. What the last tenth of a
    // second stores would then stay pending unless the end of the catch-up writes it out itself.
    engine::Prefs::SetInt("Written", 1);
    ASSERT_TRUE(store.Flush());
    while (away.isCatchingUp()) StepFrames(1, 1.0 / 150);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(away.isCatchingUp());
    EXPECT_FALSE(app.fastForward());
    // Cars at 30, 90 and on to 3570 s make 60, and 60 at 50 each make 3000.
    EXPECT_EQ(away.made().carsPerLine.at(1), 60);
    EXPECT_EQ(away.made().money, 3000);
    EXPECT_EQ(Stored(), std::to_string(kNow));
    // The line sells five more cars in these 300 s, yet the totals must not move.
    Step(300, 0.25);
    EXPECT_EQ(away.made().cars(), 60) << "play after the catch-up is not counted as time away";
}

TEST_F(TimeAwayTest, TheCatchUpWritesHowFarItHasGotEachSimulatedSecondWhateverTheFrames)
{
    // A kill in the middle (no quit to write it) leaves the rest for the next start.
    for (double frame : {0.02, 1.0 / 150, 0.25}) {
        TimeAway& away = Open(std::to_string(kNow - 3600));
        while (away.simulatedSeconds() < 2.5) StepFrames(1, frame);
        // Stopping at 2.5 s keeps the check clear of a whole second: even a frame of 0.25 s
        // overshoots to less than 3, so each frame length must leave exactly 2.
        EXPECT_EQ(Stored(), std::to_string(kNow - 3600 + 2)) << "frames of " << frame << " s";
        // The object stays in the scene while the next round adds another, so its catch-up is
        // ended and it is switched off first.
        away.Skip();
        away.gameObject().SetActive(false);
    }
}

TEST_F(TimeAwayTest, EscSkipsTheRestAndTheSummaryShowsWhatRanSoFar)
{
    TimeAway& away = Open(std::to_string(kNow - 3600));
    Step(600, 0.25);
    // The key is down for just the one frame between the two injections.
    engine::Input::InjectKey(engine::Key::Escape, true);
    StepFrames(1, 0.25);
    engine::Input::InjectKey(engine::Key::Escape, false);
    EXPECT_FALSE(away.isCatchingUp());
    EXPECT_NEAR(away.simulatedSeconds(), 600.5, 0.5);
    // The tenth car came at 570 s and the eleventh would be due at 630.
    EXPECT_EQ(away.made().cars(), 10);
    EXPECT_EQ(Stored(), std::to_string(kNow)) << "skipped time is not caught up again";
}

TEST_F(TimeAwayTest, NoCatchUpForAQuickRestartABackwardClockABrokenStampOrAHeadlessRun)
{
    struct Case {
        std::string stored;
        bool headless;
        std::string logged;   // empty: nothing to say
    };
    // The rows share one store and each start writes to it, so the row without a stored time has
    // to come first.
    const Case cases[] = {
        {"", false, ""},                                  // a first start
        {std::to_string(kNow), false, ""},                // restarted at once
        {std::to_string(kNow - 9), false, ""},            // shorter than the minimum
        {std::to_string(kNow + 500), false, "the clock is 500 s behind the save's last write"},
        {"yesterday", false, "'LastPlayedAt' ('yesterday') is not a time"},
        {std::to_string(kNow - 3600), true, ""},          // headless without being asked
    };
    for (const Case& c : cases) {
        TimeAway::enabled = !c.headless;
        // Made anew for each row, so a message from an earlier one cannot satisfy a later check.
        engine::LogCapture log;
        TimeAway& away = Open(c.stored);
        EXPECT_FALSE(away.isCatchingUp()) << c.stored;
        EXPECT_FALSE(app.fastForward());
        if (!c.logged.empty()) EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
        // Holds for the rows with a broken or future time as well, and the headless start gives up
        // its 3600 s.
        EXPECT_EQ(Stored(), std::to_string(kNow)) << "a start writes the time at once";
        // Switched off so that it gets no frames, and writes no time, while the later rows run.
        away.gameObject().SetActive(false);
    }
}

TEST_F(TimeAwayTest, AStampStoredAsANumberCountsAsOneStoredAsText)
{
    // The cast is in range: 1,800,000,000 less 600 is below the int maximum of 2,147,483,647.
    engine::Prefs::SetInt(TimeAway::kStoredKey, int(kNow - 600));   // as an older save or a tool writes it
    TimeAway& away = Open("");
    EXPECT_TRUE(away.isCatchingUp());
    EXPECT_DOUBLE_EQ(away.awaySeconds(), 600);
}

TEST_F(TimeAwayTest, AClockSetBackWhilePlayingCountsOnlyTheTimePlayedAtTheNextStart)
{
    TimeAway& away = Open(std::to_string(kNow));
    // The wall clock moves a second for each second played, as in real play.
    for (int second = 0; second < 5; ++second, ++now) Step(1, 0.25);
    now -= 86400;   // the player sets the clock back a day
    for (int second = 0; second < 5; ++second, ++now) Step(1, 0.25);
    away.gameObject().SetActive(false);
    // Ten seconds were played, five on each side of the change; asking for nine leaves one for
    // rounding.
    EXPECT_GE(std::stoll(Stored()), kNow + 9) << "the stamp moves on by the time played";
    // About 2 s after the stored time, too short for a catch-up. Had the stored time followed the
    // clock back, this start would see nearly a day away.
    now = kNow + 12;      // the clock put right, a restart
    TimeAway& next = Open("");
    EXPECT_FALSE(next.isCatchingUp()) << "no day away";
}

TEST_F(TimeAwayTest, AShortTimeAwayThatMadeNothingShowsNoSummary)
{
    auto& panel = scene().CreateObject("Summary");
    panel.SetActive(false);
    TimeAway& away = Open(std::to_string(kNow - 20));   // the line makes its first car at 30 s
    // Set after the first frame, which is early enough because the catch-up still has almost 20 s
    // to run.
    away.summaryPanel = &panel;
    // Past the 20 s away but short of the first car at 30 s, so nothing is made after the catch-up
    // either.
    Step(25, 0.25);
    EXPECT_FALSE(away.isCatchingUp());
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(TimeAwayTest, YearsAwayAreCappedAtTheLongestCatchUp)
{
    engine::LogCapture log;
    TimeAway& away = Open(std::to_string(kNow - 3LL * 365 * 24 * 3600));
    EXPECT_TRUE(away.isCatchingUp());
    // The log names the whole 3 x 365 days, 94,608,000 s, while this holds only what will be
    // simulated.
    EXPECT_DOUBLE_EQ(away.awaySeconds(), 3600);
    EXPECT_TRUE(log.Contains("94608000 s away; simulating the longest allowed, 3600 s"));
}

// The money as the money counter writes it: plain up to 1000, thousands with "K" above.
TEST(TimeAwayText, TheSummaryNamesTheMoneyInTheCountersFormAndEachLinesCars)
{
    TimeAway::Made made;
    made.money = 1250;
    made.carsPerLine = {{0, 12}, {1, 1}};
    EXPECT_EQ(TimeAway::Describe(made, 3600), "While you were away (1:00:00)\nMoney made: 1.25K\nLine 1: 12 cars\nLine 2: 1 car\n");
    // The third argument is the real time away. One second over the simulated time is enough to
    // add the line about the limit.
    EXPECT_EQ(TimeAway::Describe(made, 3600, 3601),
              "While you were away (1:00:00)\nYou were away 1:00:01; the factory runs for at most 1:00:00 of it\n"
              "Money made: 1.25K\nLine 1: 12 cars\nLine 2: 1 car\n");
    made.carsPerLine.clear();
    made.money = 1000;
    EXPECT_EQ(TimeAway::Describe(made, 60), "While you were away (1:00)\nMoney made: 1000\nCars made: none\n");
    made.money = 5'000'000'000LL;   // more than a wallet holds: the most it can show
    EXPECT_EQ(TimeAway::Describe(made, 60), "While you were away (1:00)\nMoney made: " + Ui::GeneralCanvas::ReturnCurrencyFormat(INT_MAX) +
                                                "\nCars made: none\n");
    EXPECT_EQ(TimeAway::Describe({}, 245), "While you were away (4:05)\nMoney made: 0\nCars made: none\n");
}

TEST(TimeAwayText, AClockReadsInMinutesHoursAndDays)
{
    struct Case {
        double seconds;
        const char* shown;
    };
    // Seconds are rounded, so 59.6 reads as a full minute. 7199 s past three days is one second
    // short of two hours, and a negative time reads as zero.
    for (Case c : {Case{0, "0:00"}, Case{59.6, "1:00"}, Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{86399, "23:59:59"},
                   Case{86400, "1 day 0:00:00"}, Case{3 * 86400 + 7199, "3 days 1:59:59"}, Case{-5, "0:00"}})
        EXPECT_EQ(TimeAway::Clock(c.seconds), c.shown) << c.seconds;
}
