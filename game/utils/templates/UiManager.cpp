/*
 * Links buttons and panels through GameManager's static event: the start button raises a state,
 * and StateHandler, subscribed while this component is enabled, switches the panels. No panel
 * changes before the first state arrives.
 */
#include "game/utils/templates/UiManager.h"

#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/utils/templates/GameManager.h"

namespace PellanUtils::Templates::HyperCasual {

void UiManager::OnEnable() { GameManager::onStateChanged.Subscribe(this, &UiManager::StateHandler); }
void UiManager::OnDisable() { GameManager::onStateChanged.Unsubscribe(this, &UiManager::StateHandler); }

void UiManager::StartButton() { GameManager::ChangeState(GameStates::Started); }
void UiManager::NextButton() { engine::SceneCatalog::Load(gameObject().scene().name); }
void UiManager::RetryButton() { engine::SceneCatalog::Load(gameObject().scene().name); }

void UiManager::StateHandler(GameStates a)
{
    // Entries sharing a state show together; a state without an entry hides every listed panel.
    for (const Canvasses& entry : _canvasses)
        if (entry._canvas) entry._canvas->SetActive(entry._state == a);
}

}  // namespace PellanUtils::Templates::HyperCasual
