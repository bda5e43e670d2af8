/*
 * Reads the pointer position and keeps the latest reading in mousePos.
 */
#include "game/utils/QuickInput.h"

#include "engine/input/Input.h"

namespace PellanUtils {

engine::Vec2 QuickInput::GetMouse()
{
    mousePos = engine::Input::pointerPosition();
    return mousePos;
}

}  // namespace PellanUtils
