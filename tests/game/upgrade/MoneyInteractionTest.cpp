/*
 * Checks how a pay spot drains the wallet while the player stands on it: cycles grow with the
 * whole seconds stood, follow one another faster, stop at the price or when the wallet runs short,
 * and lead to the done actions one frame after the price is met. The fixture builds one spot and
 * lets it start; a test then sets wallet and price, walks the player on with Enter and steps
 * frames. Watch turns the frame-by-frame change of the paid amount into a list of cycles. Where a
 * long stay would only cost time, a test writes the spot's timers directly.
 */
#include "game/upgrade/MoneyInteraction.h"

#include <cmath>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/area/MoneyBehavs.h"
#include "game/core/SoundManager.h"
#include "tests/game/upgrade/UpgradeFixture.h"

namespace {

class PaySpot : public testing_support::UpgradeFixture {
protected:
    PaySpot() : spot(Spot("Lift", 2))
    {
        // The spot reads its stored amount when it starts, so this frame gets that over before a
        // test sets its own amounts. A test about stored amounts has to build a new spot after
        // writing them.
        Frames(1);
        spot.onDoneEvents = {[this] { ++doneRuns; }};
    }

    // One frame where the spot took money: when, how long the player had stood, how much.
    struct Cycle {
        double at;
        float stood;
        int paid;
    };
    // Frames until `seconds` of game time have passed, noting every frame that paid.
    std::vector<Cycle> Watch(double seconds)
    {
        std::vector<Cycle> cycles;
        const double end = Now() + seconds;
        while (Now() < end) {
            const int before = spot.currAmount;
            // Read before the frame runs, so it can be up to one frame (1/150 s) below the time
            // the spot used for the payment. Comparisons with it need a small tolerance.
            const float stood = spot.stayingTimer;
            Frames(1);
            if (spot.currAmount != before) cycles.push_back({Now(), stood, spot.currAmount - before});
        }
        return cycles;
    }
    // Returns the label's own string, so a call after a frame sees the new text.
    const std::string& remaining() const { return spot.neededAmountText->text; }

    Upgrade::MoneyInteraction& spot;
    int doneRuns = 0;
};

TEST_F(PaySpot, TheDrainGrowsWithEachWholeSecondStoodAndItsPauseShrinks)
{
    wallet.moneyAmount = 10000000;
    spot.neededAmount = 10000000;
    Enter(spot);
    // Runs a little past ten seconds because the last row needs a cycle at 10 s and another one
    // after it to measure the pause.
    const std::vector<Cycle> cycles = Watch(10.2);
    ASSERT_FALSE(cycles.empty());
    EXPECT_NEAR(cycles.front().stood, 1.0f, 0.02f) << "the first payment a second after entering";
    EXPECT_EQ(cycles.front().paid, 5);

    struct Row {
        float stood;
        int pays;
        double pause;   // 0.1 / seconds stood
    };
    for (const Row row : {Row{1.5f, 5, 0.1 / 1.5}, Row{3, 15, 0.1 / 3}, Row{10, 50, 0.1 / 10}}) {
        SCOPED_TRACE(row.stood);
        // Finds the first cycle at or after the row's time. The assertion below fails if there is
        // no later cycle, which keeps cycles[i + 1] in range.
        size_t i = 0;
        while (i + 1 < cycles.size() && cycles[i].stood < row.stood) ++i;
        ASSERT_LT(i + 1, cycles.size());
        EXPECT_EQ(cycles[i].paid, row.pays);
        const double gap = cycles[i + 1].at - cycles[i].at;
        // The pause resumes in a frame's routine step; the next cycle starts in the frame after.
        EXPECT_GE(gap, row.pause - 1e-6);
        // Two frames of slack: at 10 s the pause is 0.01 s, so the gap may reach about 0.023 s.
        EXPECT_LE(gap, row.pause + 2 * kFrame + 1e-6);
    }
    EXPECT_EQ(wallet.moneyAmount + spot.currAmount, 10000000) << "every payment moves 5 from the wallet into the spot";
}

TEST_F(PaySpot, ACycleNeverTakesMoreThanTheWalletHoldsOrThePriceStillNeeds)
{
    struct Case {
        int price, paid, wallet;
        float stood;
        int paidAfter, walletAfter;
        // False only for the whole cycle, where both money and price remain and later frames may
        // go on paying.
        bool stops = true;   // the price is met or the wallet is short
    };
    const Case cases[] = {
        {100, 95, 1000, 3.4f, 100, 995},   // a cycle of 15 stops at the price
        {1000, 0, 12, 3.4f, 12, 0},        // 5, 5 and the last 2: never below zero
        {1000, 0, 1000, 3.4f, 15, 985, false},   // a whole cycle
        {102, 100, 1000, 3.4f, 102, 998},  // a price off the steps of 5 is met exactly
        {1000, 0, 4, 5.0f, 0, 4},          // 4 held: nothing is ever paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " " << c.paid << " " << c.wallet);
        Leave(spot);
        // Sets the paid amount for this case and also releases a spot that an earlier case left
        // latched by meeting its price.
        spot.ResetPaid(c.paid);
        spot.neededAmount = c.price;
        wallet.moneyAmount = c.wallet;
        Enter(spot);
        // Stands in for a stay of 3.4 s. Three whole seconds make a cycle of three payments of 5,
        // so the next frame may take up to 15.
        spot.stayingTimer = spot.timer = c.stood;
        Frames(1);
        EXPECT_EQ(spot.currAmount, c.paidAfter);
        EXPECT_EQ(wallet.moneyAmount, c.walletAfter);
        // At 3.4 s the pause is 0.1 / 3.4, about 0.029 s or under five frames, so twenty frames
        // leave room for further cycles if the spot wrongly went on.
        Frames(20);
        if (c.stops) EXPECT_EQ(spot.currAmount, c.paidAfter) << "nothing more once the price is met or the wallet is short";
        EXPECT_GE(wallet.moneyAmount, 0);
    }
}

TEST_F(PaySpot, PricePaidAtStandingThreeAndAHalfSecondsRunsTheDoneActionsOnceOnTheFollowingFrame)
{
    wallet.moneyAmount = 1000;
    spot.neededAmount = 100;
    // Leaves a single payment of 5 to go, so one frame's cycle meets the price.
    spot.ResetPaid(95);
    Enter(spot);
    spot.stayingTimer = spot.timer = 3.4f;
    Frames(1);
    EXPECT_EQ(spot.currAmount, 100);
    EXPECT_EQ(wallet.moneyAmount, 995);
    EXPECT_EQ(remaining(), "0");
    // Meeting the price and acting on it are separate steps: the paying frame only moves the
    // money, and the actions run in the frame after.
    EXPECT_EQ(doneRuns, 0);
    Frames(1);
    EXPECT_EQ(doneRuns, 1);
    EXPECT_TRUE(spot.doneForNow);

    // Latched until its owner hands it the next price: leaving and entering again during
    // the owner's check buys nothing twice.
    Leave(spot);
    Enter(spot);
    // Longer than the one second before a first payment, so a spot that had lost its latch would
    // pay again here.
    Seconds(2);
    EXPECT_EQ(doneRuns, 1);
    EXPECT_EQ(wallet.moneyAmount, 995);
    spot.neededAmount = 200;
    spot.ResetPaid(0);
    Seconds(1.5);
    EXPECT_GT(spot.currAmount, 0) << "the next price is paid from the next frame on";
    EXPECT_EQ(doneRuns, 1);
}

TEST_F(PaySpot, TheRemainingLabelShowsThePlainNumberForOneFrameAfterACycleThenTheShortForm)
{
    wallet.moneyAmount = 100;
    // 1505 shows as 1.50K, and after one payment of 5 the remaining 1500 shows as 1.50K too. The
    // text changes in between only because of the plain form.
    spot.neededAmount = 1505;
    Enter(spot);
    Frames(1);
    EXPECT_EQ(remaining(), "1.50K");
    // The time limit keeps the loop from running forever if no payment comes.
    while (spot.currAmount == 0 && Now() < 3) {
        Frames(1);
        if (spot.currAmount > 0) EXPECT_EQ(remaining(), "1500");
    }
    // A pause after one second stood is about 0.1 s, or 15 frames, so no new cycle can bring the
    // plain number back in this frame.
    Frames(1);
    EXPECT_EQ(remaining(), "1.50K");
}

TEST_F(PaySpot, ASpotMarkedDoneAndAnInertSpotTakeNothing)
{
    wallet.moneyAmount = 100;
    spot.neededAmount = 50;
    spot.isDone = true;
    Enter(spot);
    Seconds(3);
    EXPECT_EQ(wallet.moneyAmount, 100);
    EXPECT_EQ(remaining(), "50") << "its labels are still kept";
    spot.isDone = false;
    // Zero paid already equals a price of zero, yet this must not count as a purchase: a price of
    // zero means the spot has nothing to sell.
    spot.neededAmount = 0;
    Seconds(3);
    EXPECT_EQ(wallet.moneyAmount, 100);
    EXPECT_EQ(doneRuns, 0);
}

TEST_F(PaySpot, WhatIsPaidIsStoredAsItIsPaidAndAStayAfterLeavingStartsSlow)
{
    EXPECT_EQ(spot.StoredKey(), "Lift2");
    wallet.moneyAmount = 1000;
    spot.neededAmount = 1000;
    Enter(spot);
    Seconds(2.5);
    const int paid = spot.currAmount;
    ASSERT_GT(paid, 0);
    EXPECT_EQ(engine::Prefs::GetInt("Lift2"), paid) << "stored with the payment, not only when switched off";
    EXPECT_EQ(wallet.moneyAmount + paid, 1000);

    // The first stay passed two seconds, where a cycle is 10. Leaving must clear the time stood,
    // so the next stay waits a full second and pays 5 again.
    Leave(spot);
    Enter(spot);
    const std::vector<Cycle> cycles = Watch(1.6);
    ASSERT_FALSE(cycles.empty());
    EXPECT_NEAR(cycles.front().stood, 1.0f, 0.02f);
    for (const Cycle& c : cycles) EXPECT_EQ(c.paid, 5);
}

TEST_F(PaySpot, ABillJumpsFromAbovePlayerToTheSpotAndPaysNothingBackAtQuit)
{
    // Exactly one payment's worth, so exactly one bill can be in the air.
    wallet.moneyAmount = 5;
    spot.neededAmount = 100;
    Enter(spot);
    while (spot.currAmount == 0 && Now() < 3) Frames(1);
    ASSERT_EQ(wallet.moneyAmount, 0);
    std::vector<EnvironmentObjects::MoneyBehavs*> bills;
    for (auto* bill : scene().FindObjectsOfType<EnvironmentObjects::MoneyBehavs>()) bills.push_back(bill);
    ASSERT_EQ(bills.size(), 1u);
    // The limit is below 2 because the bill may already have moved when it is looked at.
    EXPECT_GT(bills[0]->transform().position().y, 1.5f) << "it starts 2 above the player";
    app.Quit();
    EXPECT_EQ(wallet.moneyAmount, 0) << "a payment's bill is money spent";
}

TEST_F(PaySpot, AStartReadsThePaidAmountStoredUnderTheParentsNameAndId)
{
    // Written before the spots exist, since they read the amount in their first frame.
    engine::Prefs::SetInt("Desk7", 35);
    engine::Prefs::SetInt("Door1", -20);
    auto& desk = Spot("Desk", 7);
    auto& door = Spot("Door", 1);
    Frames(1);
    EXPECT_EQ(desk.currAmount, 35);
    EXPECT_EQ(door.currAmount, 0) << "a negative stored amount is refused";
}

// Stepping onto a spot without the money to start is answered once with the refusal sound.
TEST_F(PaySpot, AStepOntoASpotThatCannotBePaidIsRefusedOnceAloud)
{
    struct Heard {
        int refusals = 0;
        void At(General::SoundType st, engine::Vec3, float)
        {
            if (st == General::SoundType::RefusalSound) ++refusals;
        }
    } heard;
    // The signal is static and holds a pointer to the local listener, so it has to be cleared
    // before the test returns.
    General::SoundManager::onSoundPlayAt.Subscribe(&heard, &Heard::At);
    struct Case {
        int money;
        int refusals;
    };
    // 4 is below the smallest payment of 5 and counts as having nothing. With 50 the spot starts
    // paying and runs dry within the three seconds, which must not sound as a refusal.
    for (Case c : {Case{0, 1}, Case{4, 1}, Case{50, 0}}) {
        SCOPED_TRACE(c.money);
        heard.refusals = 0;
        wallet.moneyAmount = c.money;
        spot.neededAmount = 1000;
        Enter(spot);
        Watch(3);
        Leave(spot);
        Frames(1);
        EXPECT_EQ(heard.refusals, c.refusals);
    }
    General::SoundManager::Clear();
}

}  // namespace
