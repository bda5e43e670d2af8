#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Screen.h"

namespace engine {

namespace {
float interfaceScale = 1.0f;

std::vector<Canvas*>& Living()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() { Living().push_back(this); }

Canvas::~Canvas() { std::erase(Living(), this); }

const std::vector<Canvas*>& Canvas::all() { return Living(); }

float Canvas::uiScale() { return interfaceScale; }
void Canvas::SetUiScale(float scale) { interfaceScale = std::isfinite(scale) ? Math::Clamp01((scale - 0.5f) / 2.5f) * 2.5f + 0.5f : 1.0f; }

float Canvas::scale() const
{
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    float s = interfaceScale;
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        s *= scaleFactor > 0 ? scaleFactor : 1.0f;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Blended in log space, so halfway between a screen twice as wide and one half as
        // high is exactly the reference scale.
        float byWidth = std::log2(float(Screen::width()) / referenceResolution.x);
        float byHeight = std::log2(float(Screen::height()) / referenceResolution.y);
        s *= std::exp2(Math::Lerp(byWidth, byHeight, Math::Clamp01(matchWidthOrHeight)));
    }
    if (minimumSize.x > 0) s = std::min(s, float(Screen::width()) / minimumSize.x);
    if (minimumSize.y > 0) s = std::min(s, float(Screen::height()) / minimumSize.y);
    return s;
}

bool Canvas::RootSize(Vec2& size)
{
    if (renderMode == RenderMode::WorldSpace) {
        size = sizeDelta;
        return true;
    }
    // Centred on the screen at the canvas scale, so its children's world positions
    // are screen pixels.
    float s = scale();
    Vec2 screen{float(Screen::width()), float(Screen::height())};
    Vec3 centre(screen * 0.5f, 0.0f);
    pivot = Vec2(0.5f);
    if (transform().position() != centre) transform().SetPosition(centre);
    if (transform().localScale() != Vec3(s)) transform().SetLocalScale(s);
    size = screen / s;
    return true;
}

}  // namespace engine
