#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class SmoothPath;
}
namespace EnvironmentObjects {
class PieceBehaviours;
}
namespace General {
class DataContainer;
}
namespace Player {
class MagnetController;
}

namespace Area {

// A junk pile that keeps itself stocked: whenever it holds fewer than maxPileCount
// pieces it sends one more from the pool along its path, one every 0.15 s. A piece
// counts from the moment it is spawned until a magnet claims it.
class PileArea : public engine::Component {
public:
    bool isPaintArea = false;
    engine::SmoothPath* myPath = nullptr;
    int maxPileCount = 12;
    General::DataContainer* dataContainer = nullptr;
    int currentPieceCount = 0;
    bool isFilling = false;

    bool HasPiece() const { return currentPieceCount > 0; }
    void ReducePiece(EnvironmentObjects::PieceBehaviours* p, Player::MagnetController* mc, PileArea* pa);
    // One refill step: spawn a piece onto the path, then hold off for 0.15 s.
    engine::Task FillingProcess();

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace Area
