#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerData.h"
#include "game/core/StaffData.h"
#include "game/core/WalletData.h"
#include "game/core/WalletManager.h"
#include "game/scene/assets/AdsAssets.h"
#include "game/scene/factory/BuildPanels.h"
#include "game/ui/CharacterUpgradeCanvas.h"
#include "game/ui/StaffUpgradeCanvas.h"
#include "game/ui/UpgradeCanvas.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// Both upgrade panels as the scene builds them, on a 1920 × 1080 screen, over a data
// container with a wallet and small tables: player speed with ten rows, magnet and box
// capacity with three, worker speed and capacity with three, worker count with eight
// (0 to 7 workers). Every price is 10 × the row number; the wallet starts at `money`.
class PanelFixture : public GameFixture {
protected:
    Data::PlayerData player;
    Data::StaffData staff[2];
    Data::WalletData wallet;
    Scenes::PanelParts panels;
    General::DataContainer* data = nullptr;

    PanelFixture()
    {
        engine::Screen::SetSize(1920, 1080);
        for (int i = 0; i < 10; ++i) player.movementSpeeds.push_back({4.0f + 0.5f * float(i), 10 * i});
        for (int i = 0; i < 3; ++i) {
            player.magnetCapacities.push_back({5 + i, 10 * i});
            player.boxCapacities.push_back({3 + i, 10 * i});
        }
        for (auto& s : staff) {
            for (int i = 0; i < 3; ++i) {
                s.staffSpeedLevels.push_back({2.5f + float(i), 10 * i});
                s.staffCapacityLevels.push_back({2 + i, 10 * i});
            }
            for (int i = 0; i < 8; ++i) s.staffCountLevels.push_back({i, 10 * i});
        }
    }
    ~PanelFixture() override
    {
        app.Quit();
        General::WalletManager::Clear();
    }

    static Scenes::AdsAssets Ads()
    {
        Scenes::AdsAssets ads;
        int id = 1;
        for (const char* name : {"moneyPile", "playerSpeed", "playerBoxCapacity", "playerMagnetCapacity", "workerSpeed", "workerCapacity",
                                 "workerCount"})
            ads.rewarded.push_back({name, id++, "test_rewarded"});
        ads.rewardedTimeoutSeconds = 30;
        return ads;
    }

    void Build(int money)
    {
        wallet.moneyAmount = money;
        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("DataContainer").AddComponent<General::DataContainer>();
        data->walletData = &wallet;
        data->playerData = &player;
        data->staffDatas = {&staff[0], &staff[1]};
        scene().CreateObject("WalletManager").AddComponent<General::WalletManager>();
        panels = Scenes::BuildUpgradePanels(scene(), Ads());
    }

    // A tap on the middle of a button, as a finger would.
    void Tap(engine::Button& button)
    {
        const engine::Vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::InjectTouchDown(3, at);
        StepFrames(1);
        engine::Input::InjectTouchUp(3, at);
        StepFrames(1);
    }

    static int Lit(const std::vector<engine::GameObject*>& pips)
    {
        int on = 0;
        for (const engine::GameObject* p : pips) on += p->activeSelf() ? 1 : 0;
        return on;
    }

    const std::vector<std::string>& Analytics() { return app.system<engine::Analytics>().designEvents(); }
};

}  // namespace testing_support
