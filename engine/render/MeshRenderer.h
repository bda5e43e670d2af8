#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class MeshKind { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Named };

// Draws its object's mesh with a material. Renderers share materials by default;
// material() gives this renderer its own copy the first time it is asked, so
// changing one car's look leaves every other car alone.
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Cube;
    std::string meshName;   // the model to draw when `mesh` is Named
    bool castShadows = true;

    // The material this renderer draws with: the shared one it was given, or its own
    // copy once material() has made one.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first call.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // Every live renderer, in the order they went live: what a frame draws.
    static const std::vector<MeshRenderer*>& live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
