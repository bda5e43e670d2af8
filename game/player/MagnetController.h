#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}
namespace EnvironmentObjects {
class PieceBehaviours;
}
namespace Area {
class GrinderManager;
class PileArea;
}
namespace General {
class DataContainer;
}

namespace Player {

// The junk magnet of the player or of a junk-carrying worker. It takes pieces up to
// maxCapacity while it is out (x scale above 0.005), pulls them toward attractPoint
// every frame, and pours its whole load into a grinder of the first piece's kind.
class MagnetController : public engine::Component {
public:
    engine::Transform* attractPoint = nullptr;
    bool isPlayer = false;
    General::DataContainer* dataContainer = nullptr;
    std::vector<EnvironmentObjects::PieceBehaviours*> pieces;   // in claim order
    int maxCapacity = 0;
    // A pour is running; further grinder contacts start nothing until it has ended,
    // so no piece is handed to a grinder twice.
    bool isPouring = false;

    int CurrentPieceCount() const { return int(pieces.size()); }
    bool IsMax() const { return CurrentPieceCount() >= maxCapacity; }
    bool CanObtainPiece() const;
    // Share of the capacity in use, 0..1 (a magnet without capacity reads as full).
    float GiveCapacityFillAmount() const;

    void PieceObtained(EnvironmentObjects::PieceBehaviours* p, MagnetController* m, Area::PileArea* pa);
    // Hands every held piece to the grinder, one each 20 ms, then empties the load.
    engine::Task StartPourToGrinder(Area::GrinderManager* grinder);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
};

}  // namespace Player
