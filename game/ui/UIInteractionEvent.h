#pragma once
#include "engine/events/Event.h"
#include "game/ui/UIInteractionData.h"

namespace Ui {

// The channel any code uses to ask the interface for flying icons.
class UIInteractionEvent {
public:
    UIInteractionEvent() = delete;
    using UIInteraction = engine::Event<UIInteractionData>;
    static inline UIInteraction OnUIInteractionPlayAction;

    // Raises the request when someone listens, else does nothing.
    static void UIInteractionPlayAction(const UIInteractionData& data);
    static void Clear() { OnUIInteractionPlayAction.Clear(); }
};

}  // namespace Ui
