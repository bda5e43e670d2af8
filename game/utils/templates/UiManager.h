#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/utils/templates/GameStates.h"

namespace engine {
class GameObject;
}

namespace PellanUtils::Templates::HyperCasual {

// The panel shown in one state.
struct Canvasses {
    GameStates _state = GameStates::Enterance;
    engine::GameObject* _canvas = nullptr;
};

// Shows the panel of the current state and hides the others; its buttons start the
// game or play the scene again.
class UiManager : public engine::Component {
public:
    std::vector<Canvasses> _canvasses;

    void StartButton();
    // Both play the running scene again from the start.
    void NextButton();
    void RetryButton();
    void StateHandler(GameStates a);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace PellanUtils::Templates::HyperCasual
