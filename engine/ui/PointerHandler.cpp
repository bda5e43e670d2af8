#include "engine/ui/PointerHandler.h"

#include "engine/loop/Application.h"
#include "engine/ui/UiSystem.h"

namespace engine {

PointerHandler::PointerHandler()
{
    if (Application::exists()) Application::current().system<UiSystem>();
}

PointerHandler::~PointerHandler()
{
    if (!Application::exists()) return;
    if (auto* ui = Application::current().findSystem<UiSystem>()) ui->Forget(this);
}

}  // namespace engine
