#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material()
{
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
