#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace KorvexScripts {

// Spins its object about one axis at a constant rate, in its own frame or the world's.
class AutoRotate : public engine::Component {
public:
    enum class AllAxis : std::int32_t { Xcw = 0, Xr = 1, Ycw = 2, Yr = 3, Zcw = 4, Zr = 5 };
    enum class Space { Self, World };

    AllAxis _axis = AllAxis::Ycw;
    Space _space = Space::Self;
    float _speed = 90;             // degrees per second
    engine::Vec3 _dir{0};          // chosen at start

    // The axis a value picks; a value outside the table picks none (no turning).
    static engine::Vec3 AxisOf(AllAxis axis);

protected:
    void Start() override { _dir = AxisOf(_axis); }
    void Update() override;
};

}  // namespace KorvexScripts
