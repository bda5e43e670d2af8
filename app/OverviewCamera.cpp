#include "app/OverviewCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {
constexpr const char* kName = "OverviewCamera";
constexpr float kFieldOfView = 50;
constexpr float kLargest = 30;   // floors wider than this say nothing about where the stations are
}  // namespace

void OverviewCamera::Set(engine::Scene& scene, bool on)
{
    if (engine::GameObject* shown = scene.Find(kName)) shown->SetActive(false);
    if (!on) return;
    engine::Vec3 low(1e9f), high(-1e9f);
    for (engine::MeshRenderer* r : engine::MeshRenderer::live()) {
        const engine::Vec3 size = r->transform().lossyScale();
        if (std::max(std::fabs(size.x), std::fabs(size.z)) > kLargest) continue;
        low = glm::min(low, r->transform().position());
        high = glm::max(high, r->transform().position());
    }
    if (low.x > high.x) return;
    const engine::Vec3 centre = (low + high) * 0.75f;
    const float extent = std::max(high.x - low.x, (high.z - low.z) * 1.6f) * 0.5f + 4;
    // From above the front edge, tilted 60° down, far enough back for the wider side.
    const float distance = extent / std::tan(kFieldOfView * 0.5f * engine::Math::Deg2Rad) * 0.75f;
    const engine::Vec3 look = glm::normalize(engine::Vec3(0, -std::sin(1.05f), -std::cos(1.05f)));
    engine::GameObject& o = scene.CreateObject(kName);
    o.transform().SetPosition(centre - look * distance);
    o.transform().SetRotation(engine::Math::LookRotation(look));
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.priority = 1000;
    camera.fieldOfView = kFieldOfView;
}

}  // namespace app
