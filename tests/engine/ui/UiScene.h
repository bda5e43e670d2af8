#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace ui_test {

// A headless scene on a 1000×500 screen with one pixel-sized screen canvas.
class UiScene : public testing_support::SceneFixture {
protected:
    UiScene()
    {
        engine::Screen::SetSize(1000, 500);
        canvas = &scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    }

    // A rectangle under `parent` (the canvas when null) pinned at its anchor point.
    engine::RectTransform& MakeRect(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                    engine::RectTransform* parent = nullptr, engine::Vec2 anchor = engine::Vec2(0.5f))
    {
        auto& object = scene().CreateObject(name, &(parent ? parent : canvas)->gameObject());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    engine::Canvas* canvas;
};

}  // namespace ui_test
