#pragma once
#include "engine/scene/Component.h"

namespace Tutorial {

// Marks the order-selection object of the tutorial scene; it has no behaviour.
class OrderSelector : public engine::Component {};

}  // namespace Tutorial
