#pragma once
#include "engine/scene/Component.h"

namespace Tutorial {

// Marks an object that groups tutorial completers in the scene; it has no behaviour.
class IndicatorCompleterEvents : public engine::Component {};

}  // namespace Tutorial
