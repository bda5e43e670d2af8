/*
 * Keeps the list of enabled renderers and hands out a private material on demand.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
// Every orderly scene end switches its components off, which empties this.
std::vector<MeshRenderer*>& LiveRenderers()
{
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

// This is the list itself, not a copy: switching a renderer on or off while looping over it can
// invalidate the iterators.
const std::vector<MeshRenderer*>& MeshRenderer::live() { return LiveRenderers(); }

void MeshRenderer::OnEnable() { LiveRenderers().push_back(this); }

void MeshRenderer::OnDisable()
{
    auto& renderers = LiveRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    material_ = std::move(material);
    // The new material may be shared, so the next material() call copies again.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material()
{
    if (!ownsMaterial_) {
        // With no material set, a default one stands in, so there is something to return.
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
