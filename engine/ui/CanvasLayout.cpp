#include "engine/ui/CanvasLayout.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr float kSmallestLabel = 3;      // pixels: smaller is a speck, not text
constexpr float kSeenAlpha = 0.05f;      // a screen widget fainter than this covers nothing

// Where an object stands in its scene's tree, as the child index at each level from the
// scene's roots down: comparing two tells which a walk of the tree meets first.
std::vector<size_t> TreePlace(const GameObject& o)
{
    std::vector<size_t> place;
    for (const GameObject* at = &o; at; at = at->parent()) {
        const GameObject* up = at->parent();
        size_t index = 0;
        if (up) {
            const auto& siblings = up->transform().children();
            index = size_t(std::find(siblings.begin(), siblings.end(), &at->transform()) - siblings.begin());
        } else {
            const std::vector<GameObject*> roots = at->scene().roots();
            index = size_t(std::find(roots.begin(), roots.end(), at) - roots.begin());
        }
        place.push_back(index);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

bool EarlierInTree(const Canvas* a, const Canvas* b) { return TreePlace(a->gameObject()) < TreePlace(b->gameObject()); }

// A canvas inside another's objects is laid out with that one, or hidden with it when it is off.
bool WithinAnotherCanvas(const Canvas& c)
{
    for (const GameObject* up = c.gameObject().parent(); up; up = up->parent())
        if (up->GetComponent<Canvas>()) return true;
    return false;
}

bool Meet(const Rect& a, const Rect& b) { return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y; }

void LayLabel(CanvasLayout::Item& item, const Text& text, float localWidth, float pixelsPerUnit)
{
    item.fontPixels = text.fontSize * pixelsPerUnit;
    item.lines = text.Lines(localWidth);
    const Font& font = Font::Interface();
    const Vec2 extent = font.Measure(item.lines, item.fontPixels);
    const int a = int(text.alignment);
    const Rect& box = item.box;
    // Rows from the top: upper, middle, lower.
    const float top = a / 3 == 0 ? box.max.y : a / 3 == 1 ? (box.min.y + box.max.y + extent.y) * 0.5f : box.min.y + extent.y;
    item.ink = Rect::Nowhere();
    for (size_t i = 0; i < item.lines.size(); ++i) {
        const float width = font.LineWidth(item.lines[i], item.fontPixels);
        const float x = a % 3 == 0 ? box.min.x : a % 3 == 1 ? (box.min.x + box.max.x - width) * 0.5f : box.max.x - width;
        const Vec2 origin{x, top - item.fontPixels * float(i)};
        item.lineOrigins.push_back(origin);
        item.ink.min = glm::min(item.ink.min, Vec2(x, origin.y - item.fontPixels));
        item.ink.max = glm::max(item.ink.max, Vec2(x + width, origin.y));
    }
}

// A world canvas is drawn upright and facing the viewer, scaled by its distance: seen
// from above at a slant, an upright caption would otherwise be squashed to a sliver (the
// follow view looks down at about 55 degrees, steeper still at the bottom of the
// screen). It stands over its foot (its place at its parent's height) by its height in
// those upright pixels, so captions stacked over one spot keep apart as in the world.
struct Facing {
    bool shown = false;
    Vec2 centre{0};
    Vec2 axisX{0}, axisY{0};   // screen pixels per canvas unit, across and up
};

Facing FacingOf(Canvas& root, const Camera& camera)
{
    Facing f;
    const Vec3 at = root.transform().position();
    const GameObject* parent = root.gameObject().parent();
    const float footHeight = parent ? parent->transform().position().y : at.y;
    const Vec3 foot = camera.WorldToScreenPoint({at.x, footHeight, at.z});
    const std::array<Vec3, 4> corners = root.WorldCorners();
    const Vec3 left = camera.WorldToScreenPoint((corners[0] + corners[1]) * 0.5f);
    const Vec3 right = camera.WorldToScreenPoint((corners[2] + corners[3]) * 0.5f);
    const float width = root.rect().size().x;
    f.shown = foot.z > 0 && left.z > 0 && right.z > 0 && width > 0;
    if (!f.shown) return f;
    const float across = (right.x - left.x) / width;   // negative where the canvas is seen from behind
    const float perUnit = glm::length(Vec2(right) - Vec2(left)) / width;
    // Canvas units are the world's for a canvas of scale 1; its scale is in the corners.
    const float unitsPerMetre = glm::length(corners[2] - corners[1]) > 0 ? width / glm::length(corners[2] - corners[1]) : 1;
    f.centre = Vec2(foot) + Vec2(0, (at.y - footHeight) * unitsPerMetre * perUnit);
    f.axisX = {across, 0};
    f.axisY = {0, perUnit};
    return f;
}

void LayTree(GameObject& o, const Camera* camera, const Canvas& root, std::vector<CanvasLayout::Item>& items, const Facing& facing = {})
{
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && !c->enabled()) return;
    if (auto* rect = o.GetComponent<RectTransform>()) {
        const std::array<Vec3, 4> world = rect->WorldCorners();
        CanvasLayout::Item item;
        item.object = &o;
        item.root = &root;
        item.inWorld = camera != nullptr;
        item.box = Rect::Nowhere();
        bool shown = !camera || facing.shown;
        for (size_t i = 0; i < 4; ++i) {
            Vec2 p(world[i]);
            if (camera) {
                const Vec3 local = root.transform().InverseTransformPoint(world[i]);
                p = facing.centre + local.x * facing.axisX + local.y * facing.axisY;
            }
            item.corners[i] = p;
            item.box.min = glm::min(item.box.min, p);
            item.box.max = glm::max(item.box.max, p);
        }
        const Vec2 local = rect->rect().size();
        // A widget scaled away (a closed panel) or out of view shows nothing.
        const Rect screen{{0, 0}, {float(Screen::width()), float(Screen::height())}};
        shown = shown && item.box.size().x > 0.01f && item.box.size().y > 0.01f && Meet(item.box, screen);
        if (shown && local.x > 0 && local.y > 0) {
            // Text is drawn upright and evenly scaled: at the smaller of the two scales a
            // rectangle seen at a slant shows, so it fits both ways.
            const float pixelsPerUnit = std::min(glm::length(item.corners[1] - item.corners[0]) / local.y,
                                                 glm::length(item.corners[2] - item.corners[1]) / local.x);
            for (auto& component : o.components()) {
                if (!component->isActiveAndEnabled()) continue;
                if (auto* image = dynamic_cast<Image*>(component.get())) {
                    if (image->color.a <= 0.004f) continue;
                    CanvasLayout::Item drawn = item;
                    drawn.image = image;
                    items.push_back(std::move(drawn));
                } else if (auto* text = dynamic_cast<Text*>(component.get())) {
                    if (text->text.empty() || text->color.a <= 0.004f || text->fontSize * pixelsPerUnit < kSmallestLabel) continue;
                    CanvasLayout::Item drawn = item;
                    drawn.text = text;
                    LayLabel(drawn, *text, local.x, pixelsPerUnit);
                    items.push_back(std::move(drawn));
                }
            }
        }
    }
    for (Transform* child : o.transform().children()) LayTree(child->gameObject(), camera, root, items, facing);
}
}  // namespace

std::vector<CanvasLayout::Item> CanvasLayout::Lay(Scene& scene, const Camera* camera)
{
    // The scene's shown root canvases, from the list of every canvas rather than a walk of
    // the whole world (thousands of objects in a late game, each asked for a canvas).
    std::vector<std::pair<float, Canvas*>> world;
    std::vector<Canvas*> screen;
    for (Canvas* c : Canvas::all()) {
        if (&c->gameObject().scene() != &scene || !c->isActiveAndEnabled() || c->rootCanvas() != c || WithinAnotherCanvas(*c)) continue;
        if (c->renderMode == Canvas::RenderMode::WorldSpace) {
            if (camera) world.push_back({glm::length(c->transform().position() - camera->transform().position()), c});
        } else {
            screen.push_back(c);
        }
    }
    // Farthest first, then by sort order; a tie goes in the tree's order, as a walk of it would.
    std::sort(world.begin(), world.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first > b.first : EarlierInTree(a.second, b.second);
    });
    std::sort(screen.begin(), screen.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : EarlierInTree(a, b);
    });

    std::vector<Item> items;
    for (auto& [distance, c] : world) LayTree(c->gameObject(), camera, *c, items, FacingOf(*c, *camera));
    const size_t firstOnScreen = items.size();
    for (Canvas* c : screen) LayTree(c->gameObject(), nullptr, *c, items);

    // A world canvas any part of which meets a screen widget fades as a whole: a
    // caption keeps its price and its icon together.
    std::vector<Rect> widgets;
    for (size_t i = firstOnScreen; i < items.size(); ++i) {
        const Item& w = items[i];
        const float alpha = w.image ? w.image->color.a : w.text->color.a;
        if (alpha > kSeenAlpha) widgets.push_back(w.covers());
    }
    for (size_t i = 0; i < firstOnScreen;) {
        size_t end = i;
        bool covered = false;
        for (; end < firstOnScreen && items[end].root == items[i].root; ++end)
            for (const Rect& w : widgets) covered = covered || Meet(items[end].covers(), w);
        if (covered)
            for (size_t k = i; k < end; ++k) items[k].opacity = kFaded;
        i = end;
    }
    return items;
}

}  // namespace engine
