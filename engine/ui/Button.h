#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

// Runs its click actions when a pointer goes down on it and comes up inside its
// rectangle, while it is interactable and live at both moments.
// A click while it is not interactable runs `onRefused` instead, so the game can answer
// it. With a `targetGraphic`, the graphic's colour shows the state every frame: held
// down, not interactable, or ready.
class Button : public PointerHandler {
public:
    bool interactable = true;
    UIEvent onClick;
    UIEvent onRefused;
    Image* targetGraphic = nullptr;
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 pressedColor{0.75f, 0.75f, 0.75f, 1};
    Vec4 disabledColor{0.5f, 0.5f, 0.5f, 1};

    // A pointer that went down on it is still down.
    bool pressed() const { return !presses_.empty(); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override
    {
        presses_.clear();
        refusals_.clear();
    }
    void LateUpdate() override;

private:
    std::vector<int> presses_;    // pointers that went down on it while it could be pressed
    std::vector<int> refusals_;   // and while it could not
};

}  // namespace engine
