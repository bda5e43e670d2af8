#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/PieceType.h"

namespace engine {
class PathCart;
class Rigidbody;
class SmoothPath;
}
namespace Area {
class PileArea;
}
namespace Player {
class MagnetController;
}

namespace EnvironmentObjects {

// One loose junk piece: it rides its pile's path, drops onto the pile as a free body,
// and once a magnet with room touches it, it belongs to that magnet and is pulled
// toward it every frame. Pieces are pooled; each hand-out starts them fresh.
class PieceBehaviours : public engine::Component {
public:
    Area::PileArea* myPileArea = nullptr;
    General::PieceType pieceType = General::PieceType::MetalPiece;
    engine::PathCart* myDolly = nullptr;        // authored to count in shares of the path (ends at 1)
    engine::Rigidbody* myBody = nullptr;
    std::vector<engine::GameObject*> metals;    // looks; exactly one is shown
    float attractSpeed = 8;
    float speed = 0;                            // eases toward attractSpeed; kept across reuse
    Player::MagnetController* myMagnet = nullptr;
    bool isDone = false;                        // claimed by a magnet
    bool isReady = false;                       // a free body lying in the pile
    bool isHoppedOnConveyor = false;            // riding the path into the pile
    engine::GameObject* currentMetal = nullptr;

    static constexpr int kPileLayer = 6;
    static constexpr int kClaimedLayer = 1;

    void SetMyDolly(engine::SmoothPath* path);
    void SetMyKinematic(bool state);
    void SetLayer(int index);
    // One frame of the pull toward the claiming magnet's attraction point.
    void Attract();
    // Puts a piece that strayed more than 8 units from its pile back above the pile.
    void CheckMyPosition();
    // Null detaches the piece to the scene root.
    void SetMyParent(engine::Transform* tr);

protected:
    // Each time the pool hands it out.
    void OnEnable() override;
    // Watches for the end of the ride.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void LeavePath();
};

}  // namespace EnvironmentObjects
