/*
 * Builds the shipped game scene and opens the two upgrade panels by placing the player on their
 * zones. While the character panel is open, its buttons are measured on the screen; the reward ads
 * of both panels are checked for their wiring. Moving on to the workers' zone must then close the
 * first panel and open the second.
 */
#include "game/scene/factory/BuildPanels.h"

#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Rewarded.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/ui/CharacterUpgradeCanvas.h"
#include "game/ui/StaffUpgradeCanvas.h"
#include "game/upgrade/CharacterUpgradeArea.h"
#include "game/upgrade/StaffUpgradeArea.h"
#include "tests/support/GameFixture.h"

namespace {

class BuildPanels : public testing_support::GameFixture {};

TEST_F(BuildPanels, TheShippedScenesPanelsOpenInTheirZonesWithEveryButtonOnScreenAndItsOwnAd)
{
    engine::Screen::SetSize(1920, 1080);
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
    StepFrames(2);
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    auto* panel = scene().FindObjectOfType<Ui::CharacterUpgradeCanvas>();
    auto* workers = scene().FindObjectOfType<Ui::StaffUpgradeCanvas>();
    ASSERT_TRUE(player && panel && workers);
    // A panel's state is read from its scale: 0 is closed and 1 is open. The time stepped after
    // each move lets the scale reach its end value.
    EXPECT_EQ(panel->transform().localScale().x, 0.0f);

    // The player steps onto the player zone, then onto the workers' zone.
    player->transform().SetPosition(scene().FindObjectOfType<Upgrade::CharacterUpgradeArea>()->transform().position());
    Step(0.5);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    EXPECT_EQ(workers->transform().localScale().x, 0.0f);
    const engine::Rect screen{{0, 0}, {1920, 1080}};
    std::set<int> rewards;
    for (engine::Button* b : {panel->speedUpgradeButton, panel->magnetUpgradeButton, panel->boxCapacityUpgradeButton,
                              panel->speedUpgradeRewardedButton, panel->magnetUpgradeRewardedButton, panel->boxCapacityUpgradeRewardedButton}) {
        SCOPED_TRACE(b->gameObject().name);
        const engine::Rect on = b->GetComponent<engine::RectTransform>()->ScreenRect();
        // The rectangle is aligned with the screen, so having both opposite corners inside puts
        // the whole button inside.
        EXPECT_TRUE(screen.Contains(on.min) && screen.Contains(on.max));
        // A button collapsed to a point would still pass the check above, so it must have a real
        // width too.
        EXPECT_GT(on.max.x - on.min.x, 50.0f);
        // Exactly one listener: with none the button would do nothing, with two a single click
        // would act twice.
        EXPECT_EQ(b->onClick.listenerCount(), 1);
    }
    for (Rewarded* ad : {panel->speedRewardedScript, panel->magnetRewardedScript, panel->boxCapacityRewardedScript, workers->speedRewardedScript,
                         workers->magnetRewardedScript, workers->countRewardedScript}) {
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->giveRewardAction.listenerCount(), 1);
        // The set drops duplicates, so two ads sharing a number would leave five entries instead
        // of six.
        rewards.insert(ad->rewardId);
    }
    EXPECT_EQ(rewards.size(), 6u) << "each card's ad has its own reward number";

    player->transform().SetPosition(scene().FindObjectOfType<Upgrade::StaffUpgradeArea>()->transform().position());
    Step(0.5);
    EXPECT_EQ(panel->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(workers->transform().localScale().x, 1.0f);
}

}  // namespace
