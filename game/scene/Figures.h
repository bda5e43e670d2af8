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

namespace Scenes {

// Pieces the walking figures of the sales floor and the player share.
class Figures {
public:
    Figures() = delete;

    static constexpr float kHeight = 1.8f;

    // A capsule body standing on `figure`, and the animator's "State" (integer) and
    // "Blend" (float, 0 still .. 1 walking) with a walking bob of `bob` metres on the
    // body. The caller gives "State" its own look.
    static engine::Transform& Body(engine::GameObject& figure, engine::Animator& animator, const std::string& look,
                                   const engine::Vec4& colour, float width, float bob);
    // A tutorial step completer on a child of `parent`; none for a step of -1.
    static Tutorial::IndicatorCompleter* StepCompleter(engine::GameObject& parent, int step);
};

}  // namespace Scenes
