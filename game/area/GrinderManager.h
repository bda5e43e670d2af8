#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/PieceType.h"

namespace engine {
class ParticleSystem;
class SmoothPath;
}
namespace EnvironmentObjects {
class PieceBehaviours;
}
namespace General {
class DataContainer;
}
namespace Player {
class BoxCarryController;
}
namespace Tutorial {
class IndicatorCompleter;
}

namespace Area {

class BoxArea;
class BoxController;

// One level of a grinder, as authored.
struct GrinderInfo {
    std::vector<engine::SmoothPath*> paths;     // one is picked at random for each new box
    engine::GameObject* grinderObject = nullptr;
    engine::Animator* grindAnimator = nullptr;   // bool "Grind"
    int boxCapacity = 4;                         // boxes riding plus waiting
    float grindSpeed = 1;                        // seconds between production checks
    int upgradePrice = 0;
};

// A grinder of one area: magnets pour pieces of its kind in, and every three pieces
// become a box (or a paint barrel) that rides to the box output and waits on a slot.
// It stops producing while riding plus waiting boxes fill its level's capacity.
class GrinderManager : public engine::Component {
public:
    int areaID = 0;
    bool isPaintGrinder = false;
    engine::Transform* fillingPos = nullptr;
    engine::Transform* levelUpPos = nullptr;
    BoxArea* boxArea = nullptr;
    General::PieceType pieceType = General::PieceType::MetalPiece;
    std::vector<GrinderInfo> grinders;                // levels, index 0 first
    std::vector<engine::Transform*> grindPositions;
    std::vector<engine::Transform*> boxPositions;
    engine::ParticleSystem* dustParticle = nullptr;
    std::vector<engine::ParticleSystem*> grindParticles;
    engine::GameObject* maxCanvas = nullptr;
    // A moment's "FULL!" when a poured piece is lost to a full grinder, with the refusal sound.
    engine::GameObject* wastedCue = nullptr;
    static constexpr float kWastedCueSeconds = 1.2f;
    Tutorial::IndicatorCompleter* getPiecesIndicatorCompleter = nullptr;
    std::vector<BoxController*> boxes;                // landed and not yet claimed
    General::DataContainer* dataContainer = nullptr;
    const GrinderInfo* currentGrinder = nullptr;
    int currentPieceCount = 0;
    int currentBoxCount = 0;                          // riding to the output
    int boxesMade = 0;                                // since this grinder started
    bool canGrind = true;
    bool isGrinding = false;

    static constexpr int kGrind = engine::Animator::StringToHash("Grind");

    // Reads the stored level and shows that level's model; again after each upgrade.
    void SetMyGrinder();
    bool CanGrind() const;
    bool HasBox() const { return !boxes.empty(); }
    // Takes one poured piece in: it jumps inside, counts (unless the grinder is full),
    // shrinks and goes back to its pool.
    engine::Task GetPiece(EnvironmentObjects::PieceBehaviours* piece);
    // Pieces poured in and not yet sent back to their pool.
    const std::vector<EnvironmentObjects::PieceBehaviours*>& PiecesGrinding() const { return grinding_; }
    void SetBoxes(int id, BoxController* bc);
    void BoxesClaimed(Player::BoxCarryController* bcc, BoxController* bc);
    engine::Task CheckBoxByPieceCount();
    engine::Task SetBoxPositions(int index);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void TellWasted();

    std::vector<EnvironmentObjects::PieceBehaviours*> grinding_;
    float wastedCueLeft_ = 0;
};

}  // namespace Area
