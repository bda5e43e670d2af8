#pragma once
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"

namespace engine {

// A box in its object's local units that the navmesh is built from. Switching one on or
// off rebuilds the mesh before agents next move; moving or resizing one afterwards
// does not (the mesh is static).
class NavMeshVolume : public Component {
public:
    Vec3 center{0};
    Vec3 size{1};

    OrientedBox worldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
