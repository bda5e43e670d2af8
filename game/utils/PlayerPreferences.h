#pragma once
#include "engine/scene/Component.h"

namespace PellanUtils::SaveSystem {

// A place in the scene for the library's save set-up; it has no behaviour of its own.
class PlayerPreferences : public engine::Component {};

}  // namespace PellanUtils::SaveSystem
