#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/scene/factory/BuildPaySpot.h"
#include "game/upgrade/MoneyInteraction.h"
#include "tests/game/area/SalesFixture.h"

namespace testing_support {

// The sales floor's surroundings (container, wallet, money pool) with a player kept far
// away until a test walks it onto a pay spot; frames of 1/150 s as the game runs.
class UpgradeFixture : public SalesFixture {
protected:
    static constexpr double kFrame = 1.0 / 150;
    static constexpr engine::Vec3 kAway{0, 0, 40};

    UpgradeFixture() : player(Player(kAway)) {}

    // A pay spot at the origin under an object named `owner`, selling nothing yet.
    Upgrade::MoneyInteraction& Spot(const std::string& owner = "Owner", int id = 0)
    {
        engine::Scene::BuildScope build(scene());
        return Scenes::BuildPaySpot(scene().CreateObject(owner), {0, 0, 0}, id, {1, 1, 0, 1});
    }

    // Walks the player onto the spot (or away) and waits for the physics step that tells it.
    void Enter(const Upgrade::MoneyInteraction& spot)
    {
        player.transform().SetPosition(spot.transform().position());
        for (int i = 0; i < 10 && !spot.startTimer; ++i) Frames(1);
    }
    void Leave(const Upgrade::MoneyInteraction& spot)
    {
        player.transform().SetPosition(kAway);
        for (int i = 0; i < 10 && spot.startTimer; ++i) Frames(1);
    }
    void Frames(int n) { StepFrames(n, kFrame); }
    void Seconds(double s) { Step(s, kFrame); }

    engine::GameObject& player;
};

}  // namespace testing_support
