/*
 * Turns parameter writes into motion of transforms in two stages. The setters only store a value
 * and, except for triggers, the moment it changed; the late step then fires pending triggers,
 * evaluates the clips, gathers their poses per target and writes the result over the rest pose.
 * Clips refer to their target by index and to their parameter by a cached pointer, so targets must
 * not be reordered nor parameters erased while clips exist. The rest pose is read when a transform
 * gets its first clip, so it has to stand in its rest placement by then.
 */
#include "engine/anim/Animator.h"

#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Any game time minus this is plus infinity, so a parameter that never changed needs no special
// case when its age is computed.
constexpr double kNever = -std::numeric_limits<double>::infinity();

const char* TypeName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Integer: return "integer";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::AddParameter(int id, AnimatorParameterType type, float defaultValue)
{
    // A trigger starts out not pending, whatever default is passed.
    const float start = type == AnimatorParameterType::Trigger ? 0.0f : defaultValue;
    // Declaring an id again overwrites its entry in place: value, default and change time start
    // afresh, while pointers cached by clips stay valid.
    parameters_[id] = Parameter{type, start, start, kNever};
}

AnimatorParameterType Animator::parameterType(int id) const
{
    auto it = parameters_.find(id);
    // An unknown id also answers Float; HasParameter tells the two apart.
    return it == parameters_.end() ? AnimatorParameterType::Float : it->second.type;
}

Animator::Parameter* Animator::Writable(int id, AnimatorParameterType type)
{
    // An existing entry is left untouched. A new one gets 0 as its default, so ResetToStart brings
    // it back to 0 and not to the first value written.
    auto [it, made] = parameters_.try_emplace(id, Parameter{type, 0.0f, 0.0f, kNever});
    Parameter& p = it->second;
    if (p.type == type) return &p;
    // A mistyped write is a programming slip: say so once, then keep the old value.
    if (!p.complained) {
        p.complained = true;
        Log::Error("Animator on '" + gameObject().name + "': parameter " + std::to_string(id) + " is a " + TypeName(p.type) +
                   ", not a " + TypeName(type) + "; the write is ignored");
    }
    return nullptr;
}

void Animator::Write(int id, AnimatorParameterType type, float value)
{
    Parameter* p = Writable(id, type);
    // Writing the same value again keeps the old change time: a bool set true at 2.0 s and again
    // at 2.5 s still counts as changed at 2.0. Callers can therefore set parameters every frame
    // without restarting their clips.
    if (!p || p->value == value) return;
    p->value = value;
    p->changedAt = Time::timeAsDouble();
}

void Animator::SetFloat(int id, float value) { Write(id, AnimatorParameterType::Float, value); }
// Values are kept as floats, so integers are exact only up to 16777216 in size; 16777217 would be
// stored as 16777216.
void Animator::SetInteger(int id, int value) { Write(id, AnimatorParameterType::Integer, float(value)); }
void Animator::SetBool(int id, bool value) { Write(id, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }

// A trigger's value is whether it is pending; its change time is when it last fired.
void Animator::SetTrigger(int id)
{
    // The change time is left to the late step that fires the trigger, so setting it twice before
    // then fires it once.
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->value = 1;
}

void Animator::ResetTrigger(int id)
{
    // Withdraws a pending trigger only; one that has already fired keeps its firing time, and its
    // clips play on.
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->value = 0;
}

float Animator::GetFloat(int id) const
{
    auto it = parameters_.find(id);
    return it != parameters_.end() && it->second.type == AnimatorParameterType::Float ? it->second.value : 0.0f;
}

int Animator::GetInteger(int id) const
{
    auto it = parameters_.find(id);
    return it != parameters_.end() && it->second.type == AnimatorParameterType::Integer ? int(it->second.value) : 0;
}

bool Animator::GetBool(int id) const
{
    auto it = parameters_.find(id);
    if (it == parameters_.end()) return false;
    AnimatorParameterType t = it->second.type;
    return (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) && it->second.value != 0;
}

void Animator::AddClip(int parameterId, Transform& target, ProceduralClip clip)
{
    // Clips on the same transform share one target entry, so their poses combine instead of
    // overwriting each other. The transform is held by plain pointer and must outlive its use
    // here.
    int index = 0;
    while (index < int(targets_.size()) && targets_[size_t(index)].transform != &target) ++index;
    if (index == int(targets_.size()))
        targets_.push_back({&target, target.localPosition(), target.localRotation(), target.localScale(), Vec3(0), Quat(1, 0, 0, 0), Vec3(1)});
    clips_.push_back({parameterId, index, std::move(clip)});
}

void Animator::ResetToStart()
{
    // Entries are edited in place, which keeps the clips' cached pointers good. Pending triggers
    // are dropped too, as their default is 0.
    for (auto& [id, p] : parameters_) {
        p.value = p.defaultValue;
        p.changedAt = kNever;
    }
    time_ = 0;
    for (Target& t : targets_) {
        t.transform->SetLocalPosition(t.restPosition);
        t.transform->SetLocalRotation(t.restRotation);
        t.transform->SetLocalScale(t.restScale);
    }
}

Animator::Parameter* Animator::ParameterOf(Clip& clip)
{
    // A clip may be bound to an id nobody has declared yet; the lookup is repeated on each call
    // until the parameter appears.
    if (!clip.parameter) {
        auto it = parameters_.find(clip.parameterId);
        if (it != parameters_.end()) clip.parameter = &it->second;
    }
    return clip.parameter;
}

namespace {
// One switch shared by all animators.
bool posingOn = true;
}

void Animator::SetPosing(bool on) { posingOn = on; }
bool Animator::posing() { return posingOn; }

void Animator::LateUpdate()
{
    time_ += Time::deltaTime();
    const double now = Time::timeAsDouble();

    // Pending triggers with a clip fire now: every clip bound to one sees the same start.
    for (Clip& c : clips_) {
        Parameter* p = ParameterOf(c);
        if (p && p->type == AnimatorParameterType::Trigger && p->value != 0) {
            // The first clip bound to the trigger consumes it, and later ones recognise the firing
            // by its change time. A trigger with no clip is not visited and stays pending.
            p->value = 0;
            p->changedAt = now;
        }
    }

    // Comes after the clock and the triggers, so both advance even when no pose is written.
    if (!posingOn) return;
    for (Target& t : targets_) {
        t.offset = Vec3(0);
        t.turn = Quat(1, 0, 0, 0);
        t.scale = Vec3(1);
    }
    for (Clip& c : clips_) {
        // These inputs stand for a clip whose parameter does not exist: value 0, never changed.
        ClipInput in{0, time_, std::numeric_limits<float>::infinity()};
        if (const Parameter* p = ParameterOf(c)) {
            // The exact comparison holds because a trigger fired above was given this same `now`.
            in.value = p->type == AnimatorParameterType::Trigger ? (p->changedAt == now ? 1.0f : 0.0f) : p->value;
            in.sinceChange = float(now - p->changedAt);
        }
        ClipPose pose = c.function(in);
        // The angles are converted to a rotation only when they differ from the clip's last ones.
        if (!c.turned || pose.eulerDegrees != c.eulerDegrees) {
            c.turned = true;
            c.eulerDegrees = pose.eulerDegrees;
            c.turn = Math::Euler(pose.eulerDegrees);
        }
        Target& t = targets_[size_t(c.target)];
        t.offset += pose.offset;
        // Offsets and scales combine the same in any order, but turns do not: each applies within
        // the frame already turned by the clips added before it.
        t.turn = t.turn * c.turn;
        t.scale *= pose.scale;
    }
    // Write only what differs, so a figure at rest does not mark its parts as moved.
    for (Target& t : targets_) {
        Transform& tr = *t.transform;
        // Always computed from the rest pose, never from the current placement, so nothing
        // accumulates between frames and a change made elsewhere to the target is overwritten.
        Vec3 position = t.restPosition + t.offset;
        Quat rotation = glm::normalize(t.restRotation * t.turn);
        Vec3 scale = t.restScale * t.scale;
        if (tr.localPosition() != position) tr.SetLocalPosition(position);
        if (tr.localRotation() != rotation) tr.SetLocalRotation(rotation);
        if (tr.localScale() != scale) tr.SetLocalScale(scale);
    }
}

}  // namespace engine
