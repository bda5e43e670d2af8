// Which canvases a frame lays out, and in what order, when found from the list of every
// canvas instead of a walk of the whole scene.
#include "engine/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScene.h"

namespace {

using engine::Canvas;
using engine::CanvasLayout;
using engine::GameObject;

class CanvasLayoutTest : public ui_test::UiScene {
protected:
    // A screen canvas on `object` with one image named after it.
    Canvas& ScreenCanvas(GameObject& object, int order)
    {
        auto& c = object.AddComponent<Canvas>();
        c.sortingOrder = order;
        auto& image = object.scene().CreateObject(object.name + " image", &object).AddComponent<engine::RectTransform>();
        image.sizeDelta = {50, 50};
        image.gameObject().AddComponent<engine::Image>();
        return c;
    }

    std::vector<std::string> Drawn()
    {
        std::vector<std::string> names;
        for (const CanvasLayout::Item& item : CanvasLayout::Lay(scene(), nullptr)) names.push_back(item.object->name);
        return names;
    }
};

// Lower sort orders under higher ones; in one sort order, the tree's order (not the order
// the canvases were made in); a canvas inside another's objects once, with it; a canvas
// switched off, on an inactive object or in another scene not at all.
TEST_F(CanvasLayoutTest, CanvasesAreLaidOnceBySortOrderThenInTheTreesOrder)
{
    canvas->SetEnabled(false);   // the fixture's own
    GameObject& first = scene().CreateObject("first holder");
    GameObject& second = scene().CreateObject("second holder");
    ScreenCanvas(scene().CreateObject("top", nullptr), 5);
    ScreenCanvas(scene().CreateObject("second", &second), 0);   // made before "first", later in the tree
    Canvas& firstCanvas = ScreenCanvas(scene().CreateObject("first", &first), 0);
    GameObject& plain = scene().CreateObject("plain", &firstCanvas.gameObject());   // no rectangle: ends the layout's chain
    ScreenCanvas(scene().CreateObject("inner", &plain), 0);
    ScreenCanvas(scene().CreateObject("off", nullptr), 0).SetEnabled(false);
    GameObject& hidden = scene().CreateObject("hidden", nullptr);
    ScreenCanvas(hidden, 9);
    hidden.SetActive(false);
    engine::Scene other("Other");
    ScreenCanvas(other.CreateObject("elsewhere"), 1);

    EXPECT_EQ(Drawn(), (std::vector<std::string>{"first image", "inner image", "second image", "top image"}));
}

}  // namespace
