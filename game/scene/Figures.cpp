/*
 * Shared pieces for building figures: a capsule body whose walking bob follows the animator's
 * Blend value, and completers that tie an object to a tutorial step.
 */
#include "game/scene/Figures.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/Models.h"
#include "game/tutorial/IndicatorCompleter.h"

namespace Scenes {

engine::Transform& Figures::Body(engine::GameObject& figure, engine::Animator& animator, const std::string& look,
                                 const engine::Vec4& colour, float width, float bob)
{
    engine::GameObject& body = figure.scene().CreateObject("Body", &figure);
    // The capsule is centred on its own origin, so lifting it by half its height puts its foot at
    // the figure's origin.
    body.transform().SetLocalPosition({0, kHeight / 2, 0});
    Models::Add(body, engine::MeshKind::Capsule, Models::Flat(look, colour), {width, kHeight, width});
    const int state = engine::Animator::StringToHash("State");
    const int blend = engine::Animator::StringToHash("Blend");
    animator.AddParameter(state, engine::AnimatorParameterType::Integer);
    animator.AddParameter(blend, engine::AnimatorParameterType::Float);
    // `bob` is captured by value because the clip runs long after this call has returned.
    animator.AddClip(blend, body.transform(), [bob](const engine::ClipInput& in) {
        engine::ClipPose pose;
        // The absolute value keeps the body from dipping below its rest height and gives two bumps
        // per sine cycle; at Blend 0 the body stays still.
        pose.offset.y = bob * in.value * std::fabs(std::sin(in.time * 10.0f));
        return pose;
    });
    return body.transform();
}

Tutorial::IndicatorCompleter* Figures::StepCompleter(engine::GameObject& parent, int step)
{
    if (step < 0) return nullptr;
    auto& completer = parent.scene().CreateObject("IndicatorCompleter", &parent).AddComponent<Tutorial::IndicatorCompleter>();
    completer.stepID = step;
    return &completer;
}

}  // namespace Scenes
