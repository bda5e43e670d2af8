#pragma once
#include "engine/scene/Component.h"
#include "game/utils/templates/GameStates.h"

namespace PellanUtils::Runner {
class RunnerController;
}

namespace Scenes {

// The runner demo's referee on the state template: shows the entrance, starts the run
// (on the button, or by itself after a moment so a headless run plays too), and calls
// the win at the finish line and the loss when the runner falls off the lane.
class RunnerRules : public engine::Component {
public:
    static constexpr float kFinishZ = 150;
    static constexpr float kFallY = -5;
    PellanUtils::Runner::RunnerController* runner = nullptr;
    float startAfter = 3;
    PellanUtils::Templates::HyperCasual::GameStates state = PellanUtils::Templates::HyperCasual::GameStates::Enterance;

    void StateChanged(PellanUtils::Templates::HyperCasual::GameStates a);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float waited_ = 0;
};

}  // namespace Scenes
