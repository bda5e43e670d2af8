#pragma once
#include "engine/scene/Component.h"

namespace Area {

// A trigger volume deep under the factory floor. A junk piece that reaches it has left
// the play space (spilled over the floor's edge, or pushed through it): it goes back
// above its pile by its own CheckMyPosition rule, at rest, so the pile never loses it.
class StrayPieceCatcher : public engine::Component {
public:
    int returned = 0;   // pieces sent back so far

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Area
