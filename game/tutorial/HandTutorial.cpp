#include "game/tutorial/HandTutorial.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace Tutorial {

void HandTutorial::Update()
{
    if (engine::Input::GetPointerDown()) gameObject().SetActive(false);
}

}  // namespace Tutorial
