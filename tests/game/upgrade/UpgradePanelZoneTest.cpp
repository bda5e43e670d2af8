/*
 * Checks that walking into a zone asks for its panel to open and walking out asks for it to close.
 * Two zones stand six units apart, and a listener on the static event bus records the requests in
 * order.
 */
#include "game/upgrade/UpgradePanelZone.h"

#include <utility>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/scene/factory/BuildUpgradeStations.h"
#include "game/ui/UpgradeCanvasType.h"
#include "tests/game/upgrade/UpgradeFixture.h"

namespace {

// Every panel request on the bus, in order.
struct PanelRequests {
    std::vector<std::pair<Ui::UpgradeCanvasType, bool>> seen;
    void Heard(Ui::UpgradeCanvasType type, bool open) { seen.push_back({type, open}); }
};

class PanelZones : public testing_support::UpgradeFixture {};

TEST_F(PanelZones, ThePlayerWalkingInAndOutOfEachZoneOpensAndClosesItsPanel)
{
    {
        engine::Scene::BuildScope build(scene());
        // The last argument picks the panel: false gives the Character zone, true the Staff zone.
        Scenes::BuildPanelZone(scene(), {0, 0, 0}, false);
        Scenes::BuildPanelZone(scene(), {6, 0, 0}, true);
    }
    PanelRequests requests;
    General::GameEvents::onUpgradeCanvasInteraction.Subscribe(&requests, &PanelRequests::Heard);
    const auto walkTo = [&](engine::Vec3 at) {
        player.transform().SetPosition(at);
        // Fifteen frames, enough for a physics step to report the move.
        Seconds(0.1);
    };
    walkTo({0, 0, 0});
    walkTo(kAway);
    walkTo({6, 0, 0});
    walkTo(kAway);
    using Ui::UpgradeCanvasType;
    const std::vector<std::pair<UpgradeCanvasType, bool>> expected = {
        {UpgradeCanvasType::Character, true}, {UpgradeCanvasType::Character, false},
        {UpgradeCanvasType::Staff, true}, {UpgradeCanvasType::Staff, false}};
    // Compares the whole list, so a repeated or misplaced request fails too.
    EXPECT_EQ(requests.seen, expected);
    General::GameEvents::onUpgradeCanvasInteraction.Unsubscribe(&requests, &PanelRequests::Heard);
}

}  // namespace
