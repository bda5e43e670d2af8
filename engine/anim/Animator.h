#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Integer, Bool, Trigger };

// What a procedural clip sees each frame it is evaluated.
struct ClipInput {
    float value;         // a float as is, an integer as a float, a bool as 0 or 1, a trigger 1 on the frame it fires
    float time;          // seconds this animator has run (game time), for cycles such as a walk bob
    float sinceChange;   // seconds since the parameter last changed (a trigger: since it last fired); infinity if never
};

// A clip's contribution to its target's local placement, on top of the rest pose.
struct ClipPose {
    Vec3 offset{0};          // added to the rest position
    Vec3 eulerDegrees{0};    // turned after the rest rotation
    Vec3 scale{1};           // multiplies the rest scale
};

using ProceduralClip = std::function<ClipPose(const ClipInput&)>;

// Parameters addressed by ids made once from their names, and procedural clips that
// turn them into visible motion of child transforms. A clip owns its target's local
// placement: each frame the target is put at its rest pose (its placement when its
// first clip was added) plus what all its clips add. Clips run in the late step while
// the animator is live; switched off, the figure holds its last pose. A trigger stays
// set until a clip bound to it fires (that consumes it) or it is reset.
class Animator : public Component {
public:
    // A stable id for a parameter name (32-bit FNV-1a), the same in every run.
    static constexpr int StringToHash(std::string_view name)
    {
        std::uint32_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * std::uint32_t(16777619u);
        return static_cast<int>(hash);
    }

    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);

    // An unknown parameter, or one of another type, reads 0 or false.
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const;   // also true for a trigger that is set and not yet consumed
    bool HasParameter(int id) const { return parameters_.count(id) > 0; }
    AnimatorParameterType parameterType(int id) const;

    // Declares a parameter before anything sets it (as the figure's authored controller
    // would); setting an undeclared one declares it with the setter's type.
    void AddParameter(int id, AnimatorParameterType type, float defaultValue = 0);

    void AddClip(int parameterId, Transform& target, ProceduralClip clip);
    // Back to how it was made, for an object that is used again: every parameter at its
    // declared default and never changed, the clock at 0, every target at its rest pose.
    void ResetToStart();
    // Seconds this animator has run, the `time` its clips see.
    float time() const { return time_; }

    // Whether animators write their poses. A run that draws nothing turns it off: clocks,
    // parameters and triggers go on as ever, and the first frame with it on again shows
    // the pose of that moment.
    static void SetPosing(bool on);
    static bool posing();

protected:
    void LateUpdate() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value = 0;
        float defaultValue = 0;
        double changedAt;   // game time; minus infinity until the first change
        bool complained = false;
    };
    struct Clip {
        int parameterId;
        int target;   // index into targets_
        ProceduralClip function;
        Parameter* parameter = nullptr;   // found at the first frame it exists (map entries stay put)
        // The last turn asked for and its rotation: most clips hold one pose for many frames.
        bool turned = false;
        Vec3 eulerDegrees{0};
        Quat turn{1, 0, 0, 0};
    };
    struct Target {
        Transform* transform;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale;
        // This frame's sum of its clips' poses.
        Vec3 offset;
        Quat turn;
        Vec3 scale;
    };

    Parameter* Writable(int id, AnimatorParameterType type);
    Parameter* ParameterOf(Clip& clip);
    void Write(int id, AnimatorParameterType type, float value);

    std::unordered_map<int, Parameter> parameters_;
    std::vector<Clip> clips_;
    std::vector<Target> targets_;
    float time_ = 0;
};

}  // namespace engine
