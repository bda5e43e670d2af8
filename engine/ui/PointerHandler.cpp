/*
 * Ties each handler's lifetime to the UiSystem: construction requests it, and destruction has it
 * forget the handler if it still exists.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/systems/Systems.h"
#include "engine/ui/UiSystem.h"

namespace engine {

PointerHandler::PointerHandler()
{
    if (Systems::exists()) Systems::current().get<UiSystem>();
}

PointerHandler::~PointerHandler()
{
    if (!Systems::exists()) return;
    if (auto* ui = Systems::current().find<UiSystem>()) ui->Forget(this);
}

}  // namespace engine
