#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Something drawn in an interface object's rectangle. A raycast target catches the
// pointer over its rectangle (for the button or joystick on it or above it) and keeps
// it from whatever lies under it.
class Graphic : public Component {
public:
    Vec4 color{1.0f};   // red, green, blue, alpha in 0..1
    bool raycastTarget = true;
};

}  // namespace engine
