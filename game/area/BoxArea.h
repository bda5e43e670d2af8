#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/PieceType.h"

namespace Player {
class BoxCarryController;
}

namespace Area {

class BoxController;

// A grinder's box output: finished boxes wait on its slots in arrival order, and while
// a carrier of the same kind stands in its volume it hands out the first box, at most
// one every 0.25 s, whenever the carrier says it can take one.
class BoxArea : public engine::Component {
public:
    General::PieceType pieceType = General::PieceType::MetalPiece;
    std::vector<engine::Transform*> positions;   // slot 0 first
    std::vector<BoxController*> myBoxes;         // in arrival order
    Player::BoxCarryController* boxCarrier = nullptr;   // the carrier last seen here
    bool isClaiming = false;
    bool isInCooldown = false;

    void AddBox(BoxController* b);
    void RemoveBox(BoxController* b);
    // Puts every waiting box on its slot at once.
    void SetPositions();
    engine::Task GetCoolDown();

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SeeCarrier(engine::Collider& other);
};

}  // namespace Area
