#pragma once
#include "engine/scene/Component.h"

namespace PellanUtils {

// A marker a designer may put on a patrol point; it has no behaviour of its own.
class QuickPatrol : public engine::Component {};

}  // namespace PellanUtils
