/*
 * Forwards a flying-icon request to the channel's listeners, if it has any.
 */
#include "game/ui/UIInteractionEvent.h"

namespace Ui {

void UIInteractionEvent::UIInteractionPlayAction(const UIInteractionData& data)
{
    if (OnUIInteractionPlayAction.count() > 0) OnUIInteractionPlayAction.Raise(data);
}

}  // namespace Ui
