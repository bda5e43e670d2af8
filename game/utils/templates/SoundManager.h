#pragma once
#include "engine/scene/Component.h"
#include "game/utils/templates/GameStates.h"

namespace PellanUtils::Templates::HyperCasual {

// The state template's hook for state sounds: it hears every state change and plays
// nothing yet; a game built on the template fills it in.
class SoundManager : public engine::Component {
public:
    void StateHandler(GameStates) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace PellanUtils::Templates::HyperCasual
