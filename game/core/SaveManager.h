#pragma once
#include "engine/scene/Component.h"

namespace General {

// May sit in the scene; saving is the data container's and each record's own work.
class SaveManager : public engine::Component {};

}  // namespace General
