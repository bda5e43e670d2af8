#pragma once
#include <string>

#include "engine/math/Math.h"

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

    // A capsule body standing on `figure`, and the animator's "State" (integer) and
    // "Blend" (float, 0 still .. 1 walking) with a walking bob of `bob` metres on the
    // body. The caller gives "State" its own look.
    static engine::Transform& Body(engine::GameObject& figure, engine::Animator& animator, const std::string& look,
                                   const engine::Vec4& colour, float width, float bob);
    // A magnet (tagged "Magnet") held out in front of `figure`, put away (scale 0). Its
    // reach and model are sized for the local scale `outScale` it is held out at.
    static Player::MagnetController& Magnet(engine::GameObject& figure, float outScale);
    // A carried stack of boxes or barrels (tagged "CarryController") in front of
    // `figure`, switched off: slots that sway on joints, the lowest welded to a
    // kinematic body walking with the figure.
    static Player::BoxCarryController& Carrier(engine::GameObject& figure, bool barrels);
    // A tutorial step completer on a child of `parent`; none for a step of -1.
    static Tutorial::IndicatorCompleter* StepCompleter(engine::GameObject& parent, int step);
};

}  // namespace Scenes
