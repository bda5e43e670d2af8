#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a view stands, where it looks and how wide it sees.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

// A placement the main camera can take over. Switching one on makes the view blend to
// it; switching it off blends the view back (see CameraBrain). Among live ones the
// highest priority wins, and of equal priorities the one switched on last.
// With `follow` it stands at the target's position plus `followOffset` (world axes),
// else at its own object; with `lookAt` it faces that target, else turns as its object.
// `pullBack` stands it that many times farther out along `followOffset` with the same
// view angle: with a narrower `fieldOfView` it frames the target as before through a
// longer lens, which leans upright things at the view's sides less.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Transform* follow = nullptr;
    Transform* lookAt = nullptr;
    Vec3 followOffset{0, 0, 0};
    float pullBack = 1;
    float fieldOfView = 60;

    CameraState State() const;

    // The virtual camera that has the view now, or null.
    static VirtualCamera* Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    long activation_ = 0;
};

}  // namespace engine
