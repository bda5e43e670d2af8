// The two upgrade panels as the scene builds them: opening and closing, what each card
// shows, paid and rewarded steps, and the worker count's limits.
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

using Ui::UpgradeCanvasType;

// A closed panel has scale 0 and an open one scale 1, so the x scale alone tells how far a panel
// has opened.
class UpgradePanelsTest : public testing_support::PanelFixture {
protected:
    float PlayerScale() { return panels.player->transform().localScale().x; }
    float WorkersScale() { return panels.workers->transform().localScale().x; }
};

// Counts the upgrade events and keeps the sounds asked for.
struct Upgrades {
    int player = 0, staff = 0;
    std::vector<General::SoundType> sounds;
    // The events keep a pointer to this object, so it has to stay where it was created until the
    // destructor runs. Only what happens after its creation is recorded, so the line a test
    // creates it on decides which sounds its exact comparisons see.
    Upgrades()
    {
        General::GameEvents::onPlayerUpgraded.Subscribe(this, &Upgrades::Player);
        General::GameEvents::onStaffUpgraded.Subscribe(this, &Upgrades::Staff);
        General::SoundManager::onSoundPlay.Subscribe(this, &Upgrades::Sound);
    }
    // Each subscription is taken back with the same object and method; one left behind would call
    // into a counter that no longer exists.
    ~Upgrades()
    {
        General::GameEvents::onPlayerUpgraded.Unsubscribe(this, &Upgrades::Player);
        General::GameEvents::onStaffUpgraded.Unsubscribe(this, &Upgrades::Staff);
        General::SoundManager::onSoundPlay.Unsubscribe(this, &Upgrades::Sound);
    }
    void Player() { ++player; }
    void Staff() { ++staff; }
    void Sound(General::SoundType st) { sounds.push_back(st); }
};

TEST_F(UpgradePanelsTest, AZoneScalesItsPanelInWithinAThirdOfASecondAndLeavingOrDoneScalesBothAway)
{
    Build(0);
    StepFrames(1);
    EXPECT_EQ(PlayerScale(), 0.0f);
    EXPECT_EQ(WorkersScale(), 0.0f);

    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    // Scaling takes about a third of a second, so 0.2 s falls in the middle of it and 0.4 s after
    // its end.
    Step(0.2);
    EXPECT_GT(PlayerScale(), 0.0f);
    EXPECT_LT(PlayerScale(), 1.0f);
    Step(0.2);
    EXPECT_FLOAT_EQ(PlayerScale(), 1.0f);
    EXPECT_EQ(WorkersScale(), 0.0f);

    // No leave event is sent for the character zone, so entering the staff zone must close the
    // other panel by itself.
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Staff, true);   // straight into the other zone
    Step(0.4);
    EXPECT_EQ(PlayerScale(), 0.0f);
    EXPECT_FLOAT_EQ(WorkersScale(), 1.0f);

    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Staff, false);
    Step(0.4);
    EXPECT_EQ(WorkersScale(), 0.0f);

    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    Step(0.4);
    Tap(*panels.playerDone);
    Step(0.4);
    EXPECT_EQ(PlayerScale(), 0.0f);
}

TEST_F(UpgradePanelsTest, ACardShowsTheNextPriceAndLevelModFivePipsOrMaxAndAllPips)
{
    Build(0);
    StepFrames(1);
    struct Case {
        int level;
        const char* label;
        int pips;
        bool rewardedOn;
    };
    // The price is 10 * (level + 1) and the pips are level % 5: level 8 shows 90 and three pips,
    // level 5 shows 60 and starts again at none. Level 9 is the top, where the remainder of four
    // gives way to all five pips, the price to MAX, and the rewarded button is hidden.
    const Case cases[] = {{0, "10", 0, true}, {4, "50", 4, true}, {5, "60", 0, true}, {8, "90", 3, true}, {9, "MAX", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The level is written straight into the record, which tells nobody, so the card has to be
        // redrawn by hand.
        player.movementSpeedLevel = c.level;
        panels.player->SetCards();
        EXPECT_EQ(panels.player->speedUpgradePriceText->text, c.label);
        EXPECT_EQ(Lit(panels.player->speedBubbles), c.pips);
        EXPECT_EQ(panels.player->speedUpgradeRewardedButton->gameObject().activeSelf(), c.rewardedOn);
    }
    EXPECT_FALSE(panels.player->speedUpgradeButton->interactable) << "nothing to buy at the top";
}

// What a player sees of a paid button: one look it can pay, one too dear, one at the top,
// and an answer to every press: darker while held, and a refused one sounds and shakes.
TEST_F(UpgradePanelsTest, APaidButtonLooksAffordableTooDearOrMaxedAndAnswersEveryPress)
{
    // 15 lies between the two lowest prices, 10 and 20, so one wallet gives both an affordable and
    // a dear card. The levels are set before any frame runs and before the panel opens, so the
    // cards are drawn from them.
    Build(15);
    Upgrades heard;
    player.movementSpeedLevel = 0;   // 10: affordable
    player.magnetCapacityLevel = 2;  // the top: MAX
    player.boxCapacityLevel = 1;     // 20: too dear
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    Step(0.4);
    // Reads the colour at the moment of the call, so it can be compared before and during a press.
    auto look = [](engine::Button* b) { return b->targetGraphic->color; };
    engine::Button* affordable = panels.player->speedUpgradeButton;
    engine::Button* dear = panels.player->boxCapacityUpgradeButton;
    engine::Button* maxed = panels.player->magnetUpgradeButton;
    ASSERT_NE(affordable->targetGraphic, nullptr);
    EXPECT_TRUE(affordable->interactable);
    EXPECT_FALSE(dear->interactable);
    EXPECT_FALSE(maxed->interactable);
    EXPECT_EQ(panels.player->magnetUpgradePriceText->text, "MAX");
    const engine::Vec4 looks[] = {look(affordable), look(dear), look(maxed)};
    // Compares the pairs 0-1, 0-2 and 1-2. The least distance of 0.15 keeps a difference too faint
    // to see from passing.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_GT(glm::length(looks[a] - looks[b]), 0.15f) << "looks " << a << " and " << b << " differ";
    EXPECT_NE(panels.player->boxCapacityUpgradePriceText->color, panels.player->speedUpgradePriceText->color) << "a dear price is coloured";

    // Held down, the affordable one goes darker; let go inside, it buys.
    const engine::Vec2 at = affordable->GetComponent<engine::RectTransform>()->ScreenRect().center();
    // Down and up use the same touch number and the same point, so they make one press that ends
    // inside the button. The frames between them give the pressed colour time to show.
    engine::Input::InjectTouchDown(3, at);
    StepFrames(2);
    EXPECT_LT(look(affordable).g, looks[0].g) << "pressed look";
    engine::Input::InjectTouchUp(3, at);
    StepFrames(1);
    // The purchase leaves 15 - 10 = 5, so the box card at 20 is still too dear for the presses
    // below.
    EXPECT_EQ(player.movementSpeedLevel, 1);

    // A press on the dear one: the refusal sound, and its price shakes, then rests where it was.
    heard.sounds.clear();
    auto* price = panels.player->boxCapacityUpgradePriceText->GetComponent<engine::RectTransform>();
    // The rest position is read before the first tap, since the tap starts the shake.
    const engine::Vec2 rest = price->anchoredPosition();
    Tap(*dear);
    // Comparing the whole list also proves that the press gave no other sound, such as that of a
    // purchase.
    EXPECT_EQ(heard.sounds, std::vector<General::SoundType>{General::SoundType::RefusalSound});
    float moved = 0;
    // A shake passes through its rest position, so a single sample could miss it. The largest
    // distance over ten frames is kept.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        moved = std::max(moved, glm::length(price->anchoredPosition() - rest));
    }
    EXPECT_GT(moved, 4) << "the price shakes";
    // The second press comes while the price is off its place. A shake that took the current
    // position as its rest would leave the price shifted, and a little more with each press.
    Tap(*dear);   // pressed again mid-shake: it still comes to rest where it was
    Step(1.0);
    EXPECT_LT(glm::length(price->anchoredPosition() - rest), 0.01f);
    EXPECT_EQ(player.boxCapacityLevel, 1) << "nothing bought";
    heard.sounds.clear();
    Tap(*maxed);
    EXPECT_EQ(heard.sounds, std::vector<General::SoundType>{General::SoundType::RefusalSound}) << "MAX answers too";
}

TEST_F(UpgradePanelsTest, ThePaidButtonFollowsTheWalletOnlyAtTheNextRedraw)
{
    // 50 falls 10 short of the price of 60, and the 10 added below make it exactly 60, so the last
    // check also shows that having just the price is enough.
    Build(50);
    player.movementSpeedLevel = 5;   // the next row costs 60
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    Step(0.4);
    EXPECT_FALSE(panels.player->speedUpgradeButton->interactable);
    General::WalletManager::IncreaseMoney(10);
    StepFrames(1);
    // Makes sure the money has arrived, so a button that is still shut can only be waiting for its
    // redraw.
    ASSERT_EQ(wallet.moneyAmount, 60);
    EXPECT_FALSE(panels.player->speedUpgradeButton->interactable);
    panels.player->SetCards();
    EXPECT_TRUE(panels.player->speedUpgradeButton->interactable);
}

TEST_F(UpgradePanelsTest, ATappedPaidStepRaisesAndStoresTheLevelChargesItsPriceAndTellsThePlayer)
{
    Build(100);
    Upgrades heard;
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    Step(0.4);
    EXPECT_EQ(heard.sounds, std::vector<General::SoundType>{General::SoundType::PanelOpenSound});
    Tap(*panels.player->speedUpgradeButton);
    // The order counts too: the button's own sound comes before the one for the new level.
    EXPECT_EQ(heard.sounds, (std::vector<General::SoundType>{General::SoundType::PanelOpenSound, General::SoundType::ButtonSound,
                                                               General::SoundType::LevelUpSound}));
    EXPECT_EQ(player.movementSpeedLevel, 1);
    // The fallback of -1 tells a key that was never written from a stored level of 0.
    EXPECT_EQ(engine::Prefs::GetInt("MovementSpeedLevel", -1), 1);
    EXPECT_EQ(wallet.moneyAmount, 90);
    EXPECT_EQ(heard.player, 1);
    EXPECT_EQ(panels.player->speedUpgradePriceText->text, "20");
    EXPECT_EQ(Lit(panels.player->speedBubbles), 1);
    EXPECT_EQ(Analytics().back(), "Character Speed Upgraded to : 1");
    Tap(*panels.player->magnetUpgradeButton);
    Tap(*panels.player->boxCapacityUpgradeButton);
    // The last two events are read from the end, so whatever was sent before them does not matter.
    EXPECT_EQ(Analytics().at(Analytics().size() - 2), "Character Magnet Capacity Upgraded to : 1");
    EXPECT_EQ(Analytics().back(), "Character Box Capacity Upgraded to : 1");
    // Three first steps at 10 each: 100 - 30 = 70.
    EXPECT_EQ(wallet.moneyAmount, 70);
}

TEST_F(UpgradePanelsTest, APaidClickChecksTheWalletAgainAndChargesNothingItCannotPay)
{
    // Exactly the first price, so the button opens; taking 5 away afterwards leaves it open,
    // because a change in the wallet does not redraw the card.
    Build(10);
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
    Step(0.4);
    ASSERT_TRUE(panels.player->speedUpgradeButton->interactable);
    General::WalletManager::ReduceMoney(5);   // spent elsewhere after the redraw
    StepFrames(1);
    // Created after the panel has opened, or its opening sound would stand before the refusal in
    // the list compared below.
    Upgrades heard;
    Tap(*panels.player->speedUpgradeButton);
    EXPECT_EQ(player.movementSpeedLevel, 0);
    EXPECT_EQ(wallet.moneyAmount, 5);
    EXPECT_EQ(heard.player, 0);
    EXPECT_EQ(heard.sounds, std::vector<General::SoundType>{General::SoundType::RefusalSound});
    EXPECT_FALSE(panels.player->speedUpgradeButton->interactable) << "the click redraws the card";
}

TEST_F(UpgradePanelsTest, ARewardRaisesALevelForFreeAndStopsAtTheTop)
{
    Build(0);
    StepFrames(1);
    Upgrades heard;
    // The reward is called directly, without an ad, as only its effect on level, money and event
    // is tested here.
    panels.player->GetSpeedReward();
    EXPECT_EQ(player.movementSpeedLevel, 1);
    EXPECT_EQ(wallet.moneyAmount, 0);
    EXPECT_EQ(heard.player, 1);

    // Bought to the top with money while the ad ran: the reward that follows changes nothing.
    player.magnetCapacityLevel = 2;
    // Counted before the reward, so an event sent for a step that never happened would show as one
    // more.
    const size_t events = Analytics().size();
    panels.player->GetCapacityReward();
    EXPECT_EQ(player.magnetCapacityLevel, 2);
    EXPECT_EQ(Analytics().size(), events);
    // Both records are set to the count at which the card reads MAX, so a reward that raised
    // either of them would be seen.
    staff[0].countLevel = staff[1].countLevel = 7;
    panels.workers->GetCountReward();
    EXPECT_EQ(staff[0].countLevel, 7);
    EXPECT_EQ(staff[1].countLevel, 7);
}

TEST_F(UpgradePanelsTest, AnyAdRequestLocksEveryRewardedButtonUntilAdsAreReadyAgain)
{
    Build(0);
    StepFrames(1);
    General::GameEvents::RewardedAdRequested(3);
    EXPECT_FALSE(panels.player->isRewardedAdReady);
    EXPECT_FALSE(panels.workers->isRewardedAdReady);
    // A redraw must not open the buttons again while an ad is under way, so both panels are
    // redrawn before the check.
    panels.player->SetCards();
    panels.workers->SetCards();
    for (engine::Button* b : {panels.player->speedUpgradeRewardedButton, panels.player->magnetUpgradeRewardedButton,
                              panels.workers->speedUpgradeRewardedButton, panels.workers->countUpgradeRewardedButton})
        EXPECT_FALSE(b->interactable);
    // No redraw follows by hand this time: the event itself has to open the buttons of both
    // panels.
    General::GameEvents::RewardedAdReady();
    for (engine::Button* b : {panels.player->speedUpgradeRewardedButton, panels.player->magnetUpgradeRewardedButton,
                              panels.workers->speedUpgradeRewardedButton, panels.workers->countUpgradeRewardedButton})
        EXPECT_TRUE(b->interactable);
}

TEST_F(UpgradePanelsTest, TheWorkerCountCardKeepsItsLimitsTiedToTheSecondHall)
{
    // More money than any row can cost, so a shut paid button is shut by a limit and not by its
    // price.
    Build(100000);
    StepFrames(1);
    struct Case {
        bool hallOpen;
        int workers;   // the count level, as each row hires one more
        bool adShown, adTappable, paidTappable;
    };
    // With the hall shut, paying stops at four workers while the ad goes on through five; with it
    // open, the ad is tappable at two but not from three on, while paying goes on through five.
    // From six workers the ad button is hidden and neither way is open. Rows on both sides of each
    // limit are listed, so a limit moved by one breaks a row.
    const Case cases[] = {
        {false, 3, true, true, true},   {false, 4, true, true, false},  {false, 5, true, true, false},
        {false, 6, false, false, false}, {true, 2, true, true, true},   {true, 3, true, false, true},
        {true, 5, true, false, true},   {true, 6, false, false, false}, {true, 7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hallOpen ? "hall open, " : "hall shut, ") + std::to_string(c.workers) + " workers");
        // A hall that was never opened has no key at all, so the shut case deletes it. It is the
        // same key an area opener with number 101 stores when it opens.
        if (c.hallOpen)
            engine::Prefs::SetInt("Area101Opened", 1);
        else
            engine::Prefs::DeleteKey("Area101Opened");
        // Only the first record is changed, as the card takes its count from that one.
        staff[0].countLevel = c.workers;
        // A row with six workers hides this button, so it is shown again first; a hidden button
        // then means that this redraw hid it.
        panels.workers->countUpgradeRewardedButton->gameObject().SetActive(true);
        panels.workers->SetCards();
        EXPECT_EQ(panels.workers->countUpgradeRewardedButton->gameObject().activeSelf(), c.adShown);
        EXPECT_EQ(panels.workers->countUpgradeRewardedButton->interactable, c.adTappable);
        EXPECT_EQ(panels.workers->countUpgradeButton->interactable, c.paidTappable);
    }
    // Reads the label as the last row left it, with seven workers and the hall open.
    EXPECT_EQ(panels.workers->countUpgradePriceText->text, "MAX");
}

TEST_F(UpgradePanelsTest, AWorkerStepRaisesEveryRecordChargesTheFirstRecordsPriceAndTellsTheWorkers)
{
    Build(100);
    Upgrades heard;
    General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Staff, true);
    Step(0.4);
    // Two records go up by one level but the price of 10 is taken once: 100 becomes 90, not 80.
    Tap(*panels.workers->countUpgradeButton);
    EXPECT_EQ(staff[0].countLevel, 1);
    EXPECT_EQ(staff[1].countLevel, 1);
    EXPECT_EQ(engine::Prefs::GetInt("StaffCountLevel", -1), 1);
    EXPECT_EQ(wallet.moneyAmount, 90);
    EXPECT_EQ(heard.staff, 1);
    EXPECT_EQ(Analytics().back(), "Worker Count Upgraded to : 1");
    Tap(*panels.workers->speedUpgradeButton);
    Tap(*panels.workers->magnetUpgradeButton);
    EXPECT_EQ(Analytics().at(Analytics().size() - 2), "Worker Speed Upgraded to : 1");
    EXPECT_EQ(Analytics().back(), "Worker Capacity Upgraded to : 1");
    // The second record is checked because a step that raised only the first would still charge
    // and report correctly.
    EXPECT_EQ(staff[1].capacityLevel, 1);
    EXPECT_EQ(wallet.moneyAmount, 70);
    EXPECT_EQ(heard.staff, 3);
}

}  // namespace
