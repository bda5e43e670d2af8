/*
 * Follows bills from the pour point to their grid slots, through the player's collection, into the
 * wallet and back to the pool. A fixture builds a small money area and pours by hand, while the
 * player is moved in and out of it to trigger collections. Payment comes about 0.6 s after the
 * entry and the return to the pool about 0.9 s after it, so the length of each step decides which
 * stage a check sees. The later tests compare the wallet with the stored money and the floor's
 * held amount, also across a quit.
 */
#include "game/area/MoneyArea.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/store/Prefs.h"
#include "game/area/MoneyBehavs.h"
#include "game/core/MoneyOnFloor.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"
#include "tests/game/area/SalesFixture.h"

using engine::Vec3;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, const char* what = "")
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Slot i lies at row i % 3, column (i / 3) % 2 and layer i / 6 for this 2 × 2 × 3 grid. Slot 11 is
// thus row 2, column 1, layer 1, which is the far corner checked last.
TEST(MoneyArea, TheGridFillsColumnsOfRowsLayerByLayer)
{
    const Vec3 corner(10, 1, -4);
    auto slots = Area::MoneyArea::GridSlots(corner, 2, 2, 3);
    ASSERT_EQ(slots.size(), 12u);
    ExpectNear(slots[1], corner + Vec3(0, 0, 1), "the second slot is one row on");
    ExpectNear(slots[3], corner + Vec3(1 / 1.9f, 0, 0), "the fourth slot is the next column");
    ExpectNear(slots[6], corner + Vec3(0, 1 / 3.8f, 0), "the seventh slot starts the second layer");
    ExpectNear(slots[11], corner + Vec3(1 / 1.9f, 1 / 3.8f, 2));
}

// A money area of 2 × 2 × 3 slots at the origin, and the spot bills are poured from.
class MoneyAreaTest : public testing_support::SalesFixture {
protected:
    MoneyAreaTest()
    {
        engine::Scene::BuildScope build(scene());
        money = &Scenes::BuildMoneyArea(scene(), {0, {0, 0, 0}});
        // The counts are set before a test steps its first frame; the tests below rely on the 2 ×
        // 2 × 3 = 12 slots they give.
        money->xCount = 2;
        money->yCount = 2;
        money->zCount = 3;
        pourFrom = &scene().CreateObject("PourFrom").transform();
        pourFrom->SetPosition({0, 1, 6});
    }

    void Pour(int bills)
    {
        for (int i = 0; i < bills; ++i) money->PourMoney(*pourFrom);
    }
    Vec3 inside() const { return money->transform().position(); }
    // Far enough from the area at the origin that moving from here to inside() counts as a fresh
    // entry, which is what starts a collection.
    static constexpr Vec3 kAway{0, 0, 20};

    Area::MoneyArea* money = nullptr;
    engine::Transform* pourFrom = nullptr;
};

// With 12 slots, bills 0 to 11 each get their own, while bills 12 and 13 both land on slot 0. The
// start position is read before time is stepped, since a quarter of a second later the jumps are
// over.
TEST_F(MoneyAreaTest, BillsJumpToTheNextFreeSlotAndPastTheGridOntoSlotZero)
{
    StepFrames(1);
    Pour(14);
    ASSERT_EQ(money->moneys.size(), 14u);
    EXPECT_NEAR(money->moneys[0]->transform().position().z, 6, 1e-4f) << "a bill starts at the pour point";
    Step(0.25);
    for (size_t i = 0; i < 14; ++i) {
        const Vec3 slot = money->positions[i < 12 ? i : 0];
        ExpectNear(money->moneys[i]->transform().position(), slot, i < 12 ? "its own slot" : "slot 0");
        EXPECT_NEAR(money->moneys[i]->transform().localScale().x, 0.8f, 1e-5f);
    }
}

TEST_F(MoneyAreaTest, CollectingSeventeenBillsPaysEightyFiveInFivesAboutSixTenthsAfterEntering)
{
    // The wallet carries over between the two passes: 17 × 5 = 85 after the first and 170 after
    // the second. Credits and sounds are cleared on each pass, and haptics are compared with a
    // count taken beforehand.
    for (int haptic : {1, 0}) {
        SCOPED_TRACE(haptic);
        engine::Prefs::SetInt("Haptic", haptic);
        auto& haptics = app.system<engine::Haptics>();
        const size_t hapticsBefore = haptics.played().size();
        engine::GameObject& player = Player(kAway);
        StepFrames(1);
        Pour(17);
        Step(0.3);
        recorder.credits.clear();
        recorder.sounds.clear();
        // This has to be a copy, because the area empties its own list on claiming the bills, and
        // the check for their return to the pool needs the pointers afterwards.
        std::vector<engine::GameObject*> bills = money->moneys;

        player.transform().SetPosition(inside());
        while (!money->moneys.empty() && Now() < 10) StepFrames(1);
        // The claim is what empties the list, so the clock is read on the frame it happens. The
        // limit in the loop above keeps a collection that never comes from hanging the test.
        const double entered = Now();
        EXPECT_EQ(recorder.sounds, std::vector<General::SoundType>{General::SoundType::MoneyEarnSound});
        EXPECT_EQ(haptics.played().size() - hapticsBefore, haptic == 1 ? 1u : 0u);
        if (haptic == 1) {
            EXPECT_EQ(haptics.played().back(), engine::HapticPattern::Success);
        }

        // The two steps bracket the payment: 0.55 s after the claim is just too early, 0.65 s just
        // late enough. The 0.35 s further down brings the total to 1.0 s, past the 0.9 s at which
        // bills are put away.
        Step(0.55);
        EXPECT_TRUE(recorder.credits.empty()) << "nothing is paid while the bills pop up";
        Step(0.1);
        ASSERT_EQ(recorder.credits.size(), 17u);
        for (auto& [at, amount] : recorder.credits) {
            EXPECT_EQ(amount, 5);
            EXPECT_NEAR(at, entered + 0.6, 0.03);
        }
        EXPECT_EQ(wallet.moneyAmount % 85, 0);
        Step(0.35);
        for (engine::GameObject* bill : bills) EXPECT_FALSE(bill->activeSelf()) << "back in the pool 0.9 s after the claim";
        player.transform().SetPosition(kAway);
        StepFrames(2);
    }
    EXPECT_EQ(wallet.moneyAmount, 170);
}

// An entry made while isPouring is set is used up rather than postponed. Clearing the flag under a
// standing player therefore starts nothing; the player has to leave and come back before the 3
// bills pay 15.
TEST_F(MoneyAreaTest, EnteringWhileASaleStillPoursCollectsNothingUntilTheNextEntry)
{
    engine::GameObject& player = Player(kAway);
    StepFrames(1);
    Pour(3);
    money->isPouring = true;
    player.transform().SetPosition(inside());
    Step(0.3);
    EXPECT_EQ(money->moneys.size(), 3u);
    EXPECT_TRUE(recorder.sounds.empty()) << "an ignored collection makes no sound";

    money->isPouring = false;
    Step(0.3);
    EXPECT_EQ(money->moneys.size(), 3u) << "standing on after the pouring has ended collects nothing";

    player.transform().SetPosition(kAway);
    Step(0.1);
    player.transform().SetPosition(inside());
    Step(0.1);
    EXPECT_TRUE(money->moneys.empty());
    Step(0.7);
    EXPECT_EQ(wallet.moneyAmount, 15);
}

// The quit comes 0.8 s after the entry, when the first six bills have paid their 30 but are not
// yet back in the pool. The four poured later stay unclaimed, as the player never re-enters, so
// the quit adds 4 × 5 = 20 and no second 30.
TEST_F(MoneyAreaTest, QuittingPaysForEveryBillStillOutButNeverTwiceForOne)
{
    engine::GameObject& player = Player(kAway);
    StepFrames(1);
    Pour(6);
    Step(0.3);
    player.transform().SetPosition(inside());
    Step(0.7);   // paid, still flying home
    ASSERT_EQ(wallet.moneyAmount, 30);
    Pour(4);     // lying in the area
    Step(0.1);
    app.Quit();
    EXPECT_EQ(wallet.moneyAmount, 50);
    EXPECT_EQ(engine::Prefs::GetInt("Money"), 50);
}

// A run can end without a quit (a crash, a kill): what the save holds as money and as
// bills not yet paid must be what a quit would pay, at every moment.
TEST_F(MoneyAreaTest, EveryBillNotYetPaidIsHeldInTheSaveUntilItPays)
{
    // Money moves from the floor's amount to the stored one when it is paid, so the sum must not
    // change during a collection. It rises only when new bills are poured, here from 150 to 165.
    auto held = [] { return engine::Prefs::GetInt("Money") + General::MoneyOnFloor::Held(); };
    engine::GameObject& player = Player(kAway);
    StepFrames(1);
    Pour(30);   // 24 bills, the last 6 taken into the top one
    Step(0.3);
    EXPECT_EQ(General::MoneyOnFloor::Held(), 150);
    EXPECT_EQ(engine::Prefs::GetInt(General::MoneyOnFloor::kStoredKey), 150);
    player.transform().SetPosition(inside());
    Step(0.3);
    EXPECT_EQ(held(), 150) << "claimed bills still popping up are not paid yet";
    Step(0.4);
    EXPECT_EQ(engine::Prefs::GetInt("Money"), 150);
    EXPECT_FALSE(engine::Prefs::HasKey(General::MoneyOnFloor::kStoredKey)) << "nothing left on the floor";
    player.transform().SetPosition(kAway);
    Step(0.2);
    Pour(3);
    Step(0.3);
    EXPECT_EQ(held(), 165);
    app.Quit();
    EXPECT_EQ(engine::Prefs::GetInt("Money"), 165);
    EXPECT_FALSE(engine::Prefs::HasKey(General::MoneyOnFloor::kStoredKey)) << "a quit pays every bill, so the next start pays none twice";
}

// Two bills on each of 12 slots make 24, after which a pour adds worth to the last bill instead of
// taking another from the pool. Of 124 bills poured, 23 pay 5 each and the top one pays (1 + 100)
// × 5 = 505, together 620.
TEST_F(MoneyAreaTest, APileOfTwoBillsASlotTakesFurtherBillsIntoItsTopBillAndPaysThemAll)
{
    engine::GameObject& player = Player(kAway);
    StepFrames(1);
    auto& pool = *PellanUtils::Pooling::BriskPoolManager::PoolInit().GetPool(moneyPool);
    Pour(24);
    // Idle and handed-out bills are added up, so the total changes when the pool creates a copy
    // but not when a bill merely changes hands.
    const size_t copies = pool._objectList.size() + size_t(pool._activatedCount);
    Pour(100);
    Step(0.3);
    ASSERT_EQ(money->moneys.size(), 24u);
    EXPECT_EQ(pool._objectList.size() + size_t(pool._activatedCount), copies) << "the pool did not grow";
    ExpectNear(money->moneys.back()->transform().position(), money->positions[0], "the top bill lies on slot 0");

    player.transform().SetPosition(inside());
    Step(0.7);
    EXPECT_EQ(wallet.moneyAmount, 124 * 5);
    ASSERT_EQ(recorder.credits.size(), 24u);
    EXPECT_EQ(recorder.credits.back().second, 101 * 5);
    // Handed out again, the bill is worth one bill.
    player.transform().SetPosition(kAway);
    Step(0.5);
    Pour(24);
    Step(0.3);
    player.transform().SetPosition(inside());
    Step(0.7);
    // The second round adds 24 × 5 = 120 to the 620. Had the top bill kept its worth of 101, the
    // round would have added 620 again.
    EXPECT_EQ(wallet.moneyAmount, 148 * 5);
}

}  // namespace
