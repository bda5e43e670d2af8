/*
 * Referees the run by asking GameManager for state changes and acting on those it hears back
 * through its subscription. Start announces the entrance; Update then times the start and, once
 * running, watches for the finish or a fall.
 */
#include "game/scene/demos/RunnerRules.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/utils/templates/GameManager.h"
#include "game/utils/templates/RunnerController.h"

namespace Scenes {

using PellanUtils::Templates::HyperCasual::GameManager;
using PellanUtils::Templates::HyperCasual::GameStates;

void RunnerRules::OnEnable() { GameManager::onStateChanged.Subscribe(this, &RunnerRules::StateChanged); }
void RunnerRules::OnDisable() { GameManager::onStateChanged.Unsubscribe(this, &RunnerRules::StateChanged); }
void RunnerRules::Start() { GameManager::ChangeState(GameStates::Enterance); }

void RunnerRules::StateChanged(GameStates a)
{
    state = a;
    if (!runner) return;
    runner->SetEnabled(a == GameStates::Started);
    // Switching the controller off does not stop the body, so its speed along x and z is cleared;
    // the vertical speed stays, letting a fall or jump play out.
    if (a != GameStates::Started)
        if (auto* body = runner->GetComponent<engine::Rigidbody>()) body->SetVelocity({0, body->velocity().y, 0});
}

void RunnerRules::Update()
{
    if (!runner) return;
    if (state == GameStates::Enterance) {
        waited_ += engine::Time::deltaTime();
        if (waited_ >= startAfter) GameManager::ChangeState(GameStates::Started);
        return;
    }
    if (state != GameStates::Started) return;
    const engine::Vec3 p = runner->transform().position();
    // The finish is tested first, so a runner at z = 151 and y = -6 wins.
    if (p.z >= kFinishZ) GameManager::ChangeState(GameStates::Win);
    else if (p.y < kFallY) GameManager::ChangeState(GameStates::Lose);
}

}  // namespace Scenes
