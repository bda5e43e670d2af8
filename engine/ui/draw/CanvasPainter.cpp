#include "engine/ui/draw/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/SpritePainter.h"
#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
ImU32 Colour(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

void Collect(GameObject& o, std::vector<Canvas*>& roots)
{
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c->rootCanvas() == c) {
        roots.push_back(c);
        return;
    }
    for (Transform* child : o.transform().children()) Collect(child->gameObject(), roots);
}
}  // namespace

CanvasPainter::Stats CanvasPainter::Paint(Scene& scene, const Camera* camera, ImDrawList& list, ImFont* font, float screenHeight,
                                          float pointsPerPixel)
{
    list_ = &list;
    font_ = font;
    height_ = screenHeight;
    points_ = pointsPerPixel;
    stats_ = {};
    roots_.clear();
    for (GameObject* root : scene.roots()) Collect(*root, roots_);

    std::vector<std::pair<float, Canvas*>> world;
    std::vector<Canvas*> screen;
    for (Canvas* c : roots_) {
        if (!c->enabled()) continue;
        if (c->renderMode == Canvas::RenderMode::WorldSpace) {
            if (!camera) continue;
            world.push_back({glm::length(c->transform().position() - camera->transform().position()), c});
        } else {
            screen.push_back(c);
        }
    }
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::stable_sort(screen.begin(), screen.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto& [distance, c] : world) PaintTree(c->gameObject(), camera);
    for (Canvas* c : screen) PaintTree(c->gameObject(), nullptr);
    return stats_;
}

void CanvasPainter::PaintTree(GameObject& o, const Camera* camera)
{
    if (!o.activeInHierarchy()) return;
    auto* rect = o.GetComponent<RectTransform>();
    if (auto* c = o.GetComponent<Canvas>(); c && !c->enabled()) return;
    if (rect) {
        // Corners in ImGui points; a world corner behind the camera hides the widget.
        std::array<Vec3, 4> corners = rect->WorldCorners();
        std::array<Vec2, 4> q;
        bool shown = true;
        for (size_t i = 0; i < 4; ++i) {
            Vec2 p(corners[i]);
            if (camera) {
                Vec3 seen = camera->WorldToScreenPoint(corners[i]);
                if (seen.z <= 0) shown = false;
                p = Vec2(seen);
            }
            q[i] = Vec2(p.x * points_, (height_ - p.y) * points_);
        }
        const Vec2 local = rect->rect().size();
        if (shown && local.x > 0 && local.y > 0) {
            const float pointsPerUnit = glm::length(q[1] - q[0]) / local.y;
            for (auto& component : o.components()) {
                if (!component->isActiveAndEnabled()) continue;
                if (auto* image = dynamic_cast<Image*>(component.get())) {
                    if (image->color.a <= 0.004f) continue;
                    SpritePainter::Paint(*list_, image->sprite, q, image->color, image->fillAmount(), image->fillMethod);
                    ++stats_.images;
                } else if (auto* text = dynamic_cast<Text*>(component.get())) {
                    if (text->text.empty() || text->color.a <= 0.004f) continue;
                    const float size = text->fontSize * pointsPerUnit;
                    if (size < 3) continue;
                    float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
                    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
                    ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0, text->text.c_str());
                    const int a = int(text->alignment);
                    float x = a % 3 == 0 ? minX : a % 3 == 1 ? (minX + maxX - extent.x) * 0.5f : maxX - extent.x;
                    float y = a / 3 == 0 ? minY : a / 3 == 1 ? (minY + maxY - extent.y) * 0.5f : maxY - extent.y;
                    UiStyle::OutlinedText(*list_, font_, size, ImVec2(x, y), Colour(text->color), text->text.c_str(), text->color.a);
                    ++stats_.labels;
                }
            }
        }
    }
    for (Transform* child : o.transform().children()) PaintTree(child->gameObject(), camera);
}

void CanvasPainter::PaintFocus(ImDrawList& list, Vec2 min, Vec2 max, float screenHeight, float pointsPerPixel, float time)
{
    const float pulse = 0.6f + 0.4f * std::sin(time * 6.0f);
    ImVec2 lo(min.x * pointsPerPixel - 6, (screenHeight - max.y) * pointsPerPixel - 6);
    ImVec2 hi(max.x * pointsPerPixel + 6, (screenHeight - min.y) * pointsPerPixel + 6);
    list.AddRect(lo, hi, IM_COL32(20, 20, 20, 220), 8, 0, 6);
    list.AddRect(lo, hi, IM_COL32(255, 230, 60, int(255 * pulse)), 8, 0, 3.5f);
}

}  // namespace engine
