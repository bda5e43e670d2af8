#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// The ears of the scene, on the figure the player steers: a sound placed in the world
// is quieter the farther it is from here, and panned toward the side it is on as the
// player sees it (the right of `facing`, usually the camera that follows the figure).
// The last listener switched on hears.
class AudioListener : public Component {
public:
    Transform* facing = nullptr;   // whose right is the listener's right; its own object when unset
    float nearDistance = 4;        // full loudness within this many metres
    float farDistance = 45;        // silent beyond

    struct Heard {
        float gain = 1;
        float pan = 0;
    };
    Heard Hear(const Vec3& where) const;

    ~AudioListener() override
    {
        if (current_ == this) current_ = nullptr;
    }

    // The listener that hears, or null (then placed sounds play as they are).
    static AudioListener* current() { return current_; }

protected:
    void OnEnable() override { current_ = this; }
    void OnDisable() override
    {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline AudioListener* current_ = nullptr;
};

}  // namespace engine
