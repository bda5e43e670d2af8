#pragma once
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/PileArea.h"
#include "game/core/DataContainer.h"
#include "game/player/MagnetController.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "game/utils/BriskPoolMono.h"
#include "game/utils/MonoPools.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// A headless scene with the data container and the four pools of the junk line; tests
// add the line's real parts from the scene builder, and magnets they move by hand.
class LineFixture : public GameFixture {
protected:
    LineFixture()
    {
        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("Data").AddComponent<General::DataContainer>();
        data->metalPiecesPool = &metalPieces;
        data->paintPiecesPool = &paintPieces;
        data->boxPool = &boxes;
        data->paintBarrelPool = &barrels;
        Scenes::SetLinePools(*data);
        scene().CreateObject("Pools").AddComponent<PellanUtils::Pooling::BriskPoolMono>()._pools = {&metalPieces, &paintPieces, &boxes,
                                                                                                     &barrels};
    }

    Scenes::ProductionLineParts Line(int areaID, General::PieceType kind, engine::Vec3 origin = {0, 0, 0})
    {
        engine::Scene::BuildScope build(scene());
        return Scenes::BuildProductionLine(scene(), {areaID, kind, origin}, assets);
    }

    // A magnet as the player holds it: a trigger ball tagged "Magnet", far from everything.
    Player::MagnetController& Magnet(int capacity, float scale = 0.6f)
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& o = scene().CreateObject("Magnet");
        o.tag = "Magnet";
        o.transform().SetPosition({0, 30, 40});
        o.transform().SetLocalScale(scale);
        auto& volume = o.AddComponent<engine::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 3.0f;
        auto& magnet = o.AddComponent<Player::MagnetController>();
        magnet.maxCapacity = capacity;
        return magnet;
    }

    std::vector<EnvironmentObjects::PieceBehaviours*> LyingPieces()
    {
        std::vector<EnvironmentObjects::PieceBehaviours*> lying;
        for (auto* p : scene().FindObjectsOfType<EnvironmentObjects::PieceBehaviours>())
            if (p->isReady && !p->isDone) lying.push_back(p);
        return lying;
    }

    static void MoveTo(Player::MagnetController& m, engine::Vec3 at) { m.transform().SetPosition(at); }
    static void Away(Player::MagnetController& m) { MoveTo(m, {0, 30, 40}); }

    // Fills the magnet at the pile (pieces must be lying there), then carries it away.
    void Collect(Player::MagnetController& m, Area::PileArea& pile)
    {
        MoveTo(m, pile.transform().position() + engine::Vec3(0, 0.5f, 0));
        Step(0.1);
        Away(m);
        Step(0.1);
    }
    // A magnet with room for `count` pieces, filled at the pile and carried off.
    Player::MagnetController& Loaded(int count, Area::PileArea& pile)
    {
        Player::MagnetController& m = Magnet(count);
        Collect(m, pile);
        EXPECT_EQ(m.CurrentPieceCount(), count) << "the pile had too few pieces within reach";
        return m;
    }
    // Carries the magnet into the grinder's volume and leaves it there.
    void Pour(Player::MagnetController& m, Area::GrinderManager& g)
    {
        MoveTo(m, g.transform().position() + engine::Vec3(0, 1.5f, 0));
        Step(0.02);
    }

    Scenes::LineAssets assets{{{4, 1.5f, 0}, {5, 1.2f, 150}, {6, 0.9f, 400}}, 15, {}};
    // Pieces the grinder has taken in so far, still counted or made into boxes.
    static int Made(const Area::GrinderManager& g) { return g.currentPieceCount + 3 * (g.currentBoxCount + int(g.boxes.size())); }

    PellanUtils::Pooling::MonoPools metalPieces, paintPieces, boxes, barrels;
    General::DataContainer* data = nullptr;
};

}  // namespace testing_support
