#pragma once
#include <string>

#include "engine/math/Math.h"
#include "game/scene/kit/CarriedStack.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace Tutorial {
class IndicatorCompleter;
}
namespace Player {
class BoxCarryController;
class MagnetController;
}  // namespace Player

namespace Scenes {

// Pieces the walking figures of the sales floor and the player share.
class Figures {
public:
    Figures() = delete;

    static constexpr float kHeight = 1.8f;
    static constexpr int kStackSlots = 12;   // the most boxes the carrying upgrades allow

    // A body standing on `figure` (the figure model `model`, its shirt in `colour`; a
    // capsule `width` wide where models are not loaded), and the animator's "State"
    // (integer) and "Blend" (float, 0 still .. 1 walking): a walking bob of `bob` metres,
    // legs and arms that swing as it walks and a head that looks about while it stands.
    // The caller gives "State" its own look, on the body and on the limbs (Limbs).
    static engine::Transform& Body(engine::GameObject& figure, engine::Animator& animator, const std::string& model,
                                   const std::string& look, const engine::Vec4& colour, float width, float bob);
    // The figure model's limbs under `body`, null each where there is no model.
    struct Limbs {
        engine::Transform* armLeft = nullptr;
        engine::Transform* armRight = nullptr;
        engine::Transform* legLeft = nullptr;
        engine::Transform* legRight = nullptr;
    };
    static Limbs LimbsOf(engine::Transform& body);
    // Arms held out in front while "State" is 1 or more: the pose of a figure carrying.
    static void CarryPose(engine::Animator& animator, engine::Transform& body);
    // A magnet (tagged "Magnet") held out in front of `figure`, put away (scale 0). Its
    // reach and model are sized for the local scale `outScale` it is held out at.
    static Player::MagnetController& Magnet(engine::GameObject& figure, float outScale);
    // A carried stack of boxes or barrels (tagged "CarryController") in front of
    // `figure` as `stack` says, switched off: slots that sway on joints, the lowest
    // welded to a kinematic body walking with the figure.
    static Player::BoxCarryController& Carrier(engine::GameObject& figure, bool barrels, const CarriedStack& stack);
    // A tutorial step completer on a child of `parent`; none for a step of -1.
    static Tutorial::IndicatorCompleter* StepCompleter(engine::GameObject& parent, int step);
};

}  // namespace Scenes
