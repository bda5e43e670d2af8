#pragma once
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Runs its click actions when a pointer goes down on it and comes up inside its
// rectangle, while it is interactable and live at both moments.
class Button : public PointerHandler {
public:
    bool interactable = true;
    UIEvent onClick;

    // A pointer that went down on it is still down.
    bool pressed() const { return !presses_.empty(); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override { presses_.clear(); }

private:
    std::vector<int> presses_;   // pointers that went down on it while it could be pressed
};

}  // namespace engine
