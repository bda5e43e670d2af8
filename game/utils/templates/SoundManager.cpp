/*
 * Subscribes while enabled and unsubscribes the same method when disabled, so the static event is
 * not left holding a disabled listener.
 */
#include "game/utils/templates/SoundManager.h"

#include "game/utils/templates/GameManager.h"

namespace PellanUtils::Templates::HyperCasual {

void SoundManager::OnEnable() { GameManager::onStateChanged.Subscribe(this, &SoundManager::StateHandler); }
void SoundManager::OnDisable() { GameManager::onStateChanged.Unsubscribe(this, &SoundManager::StateHandler); }

}  // namespace PellanUtils::Templates::HyperCasual
