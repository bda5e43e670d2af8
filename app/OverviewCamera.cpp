#include "app/OverviewCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "game/core/GameEntry.h"

namespace app {

namespace {
constexpr const char* kName = "OverviewCamera";
constexpr float kFieldOfView = 50;
constexpr float kLargest = 30;   // floors wider than this say nothing about where the stations are
constexpr float kPad = 2;        // metres round each drawn object's centre: the object itself
constexpr float kTilt = 1.05f;   // radians below the horizon
constexpr float kAcrossCloser = 0.8f;   // how much closer a view across the factory must be to be taken
// The share of the view's height and width the factory may fill: the money label is at the
// top and the ad banner at the bottom.
constexpr float kClearHeight = 0.8f, kClearWidth = 0.95f;
}  // namespace

void OverviewCamera::Set(engine::Scene& scene, bool on)
{
    if (engine::GameObject* shown = scene.Find(kName)) shown->SetActive(false);
    if (!on) return;
    engine::Vec3 low(1e9f), high(-1e9f);
    for (engine::MeshRenderer* r : engine::MeshRenderer::live()) {
        const engine::Vec3 size = r->transform().lossyScale();
        if (std::max(std::fabs(size.x), std::fabs(size.z)) > kLargest || General::GameEntry::IsScenery(r->gameObject())) continue;
        low = engine::Math::Min(low, r->transform().position());
        high = engine::Math::Max(high, r->transform().position());
    }
    if (low.x > high.x) return;
    low -= engine::Vec3(kPad), high += engine::Vec3(kPad);
    const engine::Vec3 centre = (low + high) * 0.5f;
    const float aspect = float(engine::Screen::width()) / float(std::max(1, engine::Screen::height()));
    const float tanUp = std::tan(kFieldOfView * 0.5f * engine::Math::Deg2Rad) * kClearHeight;
    const float tanSide = tanUp / kClearHeight * aspect * kClearWidth;
    // Seen along `ahead` (level), tilted 60° down, just far enough back that every corner
    // of the box round the stations is inside the view, clear of the money label and the
    // banner.
    auto distanceAlong = [&](engine::Vec3 ahead) {
        const engine::Vec3 look = ahead * std::cos(kTilt) - engine::Vec3(0, std::sin(kTilt), 0);
        const engine::Vec3 up = ahead * std::sin(kTilt) + engine::Vec3(0, std::cos(kTilt), 0);
        const engine::Vec3 side = engine::Math::Cross(up, look);
        float distance = 1;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p((corner & 1 ? high : low).x, (corner & 2 ? high : low).y, (corner & 4 ? high : low).z);
            const engine::Vec3 r = p - centre;
            const float depth = engine::Math::Dot(r, look);
            distance = std::max({distance, std::fabs(engine::Math::Dot(r, up)) / tanUp - depth, std::fabs(engine::Math::Dot(r, side)) / tanSide - depth});
        }
        return std::make_pair(distance, look);
    };
    // As the follow view looks (towards -z), unless the factory runs so far that way that
    // a view across it, the first area on the left, shows it much larger on the wide screen.
    auto view = distanceAlong({0, 0, -1});
    if (const auto across = distanceAlong({1, 0, 0}); across.first < view.first * kAcrossCloser) view = across;
    engine::GameObject& o = scene.CreateObject(kName);
    o.transform().SetPosition(centre - view.second * view.first);
    o.transform().SetRotation(engine::Math::LookRotation(view.second));
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.priority = 1000;
    camera.fieldOfView = kFieldOfView;
}

}  // namespace app
