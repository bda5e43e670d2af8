#pragma once
#include "engine/path/SmoothPath.h"
#include "engine/scene/Component.h"

namespace engine {

// Moves its object along a path, every frame in game time, and stops at either end.
// `position` is counted in `positionUnits`; `speed` is always distance per second
// along the path (negative rides backwards), whatever the units, so a cart counting
// in normalised units still rides a long path for longer than a short one.
class PathCart : public Component {
public:
    SmoothPath* path = nullptr;
    float speed = 0;
    PositionUnits positionUnits = PositionUnits::Distance;
    float position = 0;
    bool followRotation = true;   // turn the object to face along the path

    // Sets the position (clamped to the path) and places the object there at once.
    void SetPosition(float value);
    // Puts the object on the path at the current position, without moving it on.
    void PlaceOnPath();

protected:
    void Update() override;
};

}  // namespace engine
