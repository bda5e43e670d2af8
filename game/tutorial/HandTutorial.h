#pragma once
#include "engine/scene/Component.h"

namespace Tutorial {

// A hand hint that goes away at the player's first touch or click.
class HandTutorial : public engine::Component {
protected:
    void Update() override;
};

}  // namespace Tutorial
