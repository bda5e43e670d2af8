#pragma once
#include "engine/scene/Component.h"

namespace Scenes {

// Owns one authored record of a demo scene for as long as the scene lives; the
// components of the scene point at it.
template <class Record> class RecordHolder : public engine::Component {
public:
    Record record;
};

}  // namespace Scenes
