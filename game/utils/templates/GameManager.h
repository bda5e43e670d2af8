#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/utils/templates/GameStates.h"

namespace PellanUtils::Templates::HyperCasual {

// The state template's event source: anything may change the game state, and the
// interface and sound hooks follow it.
class GameManager : public engine::Component {
public:
    static inline engine::Event<GameStates> onStateChanged;
    static inline GameManager* _instance = nullptr;

    static void ChangeState(GameStates a) { onStateChanged.Raise(a); }
    static void Clear() { onStateChanged.Clear(); }

    ~GameManager() override
    {
        if (_instance == this) _instance = nullptr;
    }

protected:
    void Awake() override { _instance = this; }
};

}  // namespace PellanUtils::Templates::HyperCasual
