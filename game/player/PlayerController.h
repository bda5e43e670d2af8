#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Collider;
class FloatingJoystick;
class Text;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorCompleter;
}

namespace Player {

class BoxCarryController;
class MagnetController;

// The player's figure: walks and turns from the floating joystick, and holds out the
// magnet, the box carrier or the barrel carrier by the zone it stands in. A loaded tool
// stays out when the player walks off its zone, and a tool comes out only while the
// others are empty. Also the two "full" labels, the animator and four tutorial steps.
// The stick is read as the screen shows it: up walks the figure up the screen, right
// to the right, whichever way the main camera looks (with no camera, up is +z).
class PlayerController : public engine::Component {
public:
    static constexpr float kToolEase = 0.2f;    // share of the way per frame
    static constexpr float kTurnEase = 0.35f;
    static constexpr float kStickDeadZone = 0.1f;
    static inline const engine::Vec3 kMagnetOutScale{0.6f};
    static inline const engine::Vec3 kMagnetEffectOutScale{0.2f};

    engine::Animator* characterAnimator = nullptr;
    MagnetController* myMagnet = nullptr;
    engine::ParticleSystem* myMagnetEffect = nullptr;
    BoxCarryController* myCarrier = nullptr;
    BoxCarryController* myBarrelCarrier = nullptr;
    engine::GameObject* maxText = nullptr;      // shown while the magnet is full
    engine::GameObject* boxMaxText = nullptr;   // shown while either carrier is full
    engine::Text* magnetLoadText = nullptr;     // "3/6" while the magnet is out, holds pieces and is not full
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;
    Tutorial::IndicatorCompleter* boxIndicatorCompleter = nullptr;
    Tutorial::IndicatorCompleter* paintPileIndicatorCompleter = nullptr;
    Tutorial::IndicatorCompleter* barrelIndicatorCompleter = nullptr;

    General::DataContainer* dataContainer = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    engine::Rigidbody* rigidBody = nullptr;
    float movementSpeed = 0;
    engine::Vec3 currentRot{0};   // last stick direction, on the ground as the screen shows it
    bool isInPileArea = false;
    bool isInBoxArea = false;
    bool isInBarrelArea = false;
    bool isHoldingMagnet = false;
    bool isHoldingBox = false;
    bool isHoldingBarrel = false;

    void Initialize();
    // Magnet capacity, carrying capacity (both carriers) and speed from the player's levels.
    void CheckDataLevels();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UpdateMagnet();
    void UpdateCarrier(BoxCarryController* carrier, BoxCarryController* other, bool inZone, bool& holding);
    void UpdateLabelsAndSteps();
    void Move();
    void CountZone(const engine::Collider& zone, int change);

    // Contacts with zones of each tag. The figure and the tools it holds out each touch
    // a zone on their own, so one of them leaving while another is still inside must
    // not clear the zone.
    int pileContacts_ = 0;
    int boxContacts_ = 0;
    int barrelContacts_ = 0;
};

}  // namespace Player
