/*
 * Builds the HUD on a bare canvas with a data container and drives it from outside: money goes in
 * through the wallet manager and a mouse click through the input system. The results are read back
 * from the parts that BuildHud returns.
 */
#include "game/scene/factory/BuildHud.h"

#include "engine/anim/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GeneralCanvas.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletManager.h"
#include "tests/support/GameFixture.h"

namespace {

class BuildHudTest : public testing_support::GameFixture {
protected:
    ~BuildHudTest() override
    {
        app.Quit();   // the container saves the wallet record while it exists
        General::WalletManager::Clear();
        General::SoundManager::Clear();
    }
    // The container holds a plain pointer to this record. Members outlive the destructor body but
    // not the base fixture's teardown, so the app has to quit in that body.
    Data::WalletData wallet;
};

TEST_F(BuildHudTest, TheBuiltCornerShowsMoneyAndItsSettingsButtonOpensThePanelWithAClick)
{
    engine::Screen::SetSize(1000, 500);
    Scenes::HudParts hud;
    General::DataContainer* data;
    {
        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("DataContainer").AddComponent<General::DataContainer>();
        data->walletData = &wallet;
        auto& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        hud = Scenes::BuildHud(scene(), canvas, *data);
    }
    EXPECT_EQ(data->particleContainer, hud.effects);
    General::WalletManager::IncreaseMoney(1500);
    Step(0.15);
    // 1500 is shown in thousands with two decimals: 1500 / 1000 = 1.50.
    EXPECT_EQ(hud.moneyLabel->moneyText->text, "1.50K");

    // On the 1000 by 500 screen this point is 60 pixels in from the right edge and 60 down from
    // the top, as y grows upward.
    engine::Input::InjectMousePosition({940, 440});   // the settings button in the top-right corner
    engine::Input::InjectMouseButton(0, true);
    StepFrames(1);
    engine::Input::InjectMouseButton(0, false);
    StepFrames(1);
    EXPECT_TRUE(hud.settings->isSettingsOpened);
    EXPECT_EQ(hud.sounds->sounds.front().audio->playCount(), 1) << "the click is heard on a first run";
}

}  // namespace
