#pragma once
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameEvents.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// A store of the game's settings in memory, bound for one test. It is a base of the
// fixture so it outlives the application, whose quit still saves into it.
class BoundMemoryStore {
protected:
    BoundMemoryStore() { engine::Prefs::Bind(&store); }
    ~BoundMemoryStore() { engine::Prefs::Bind(nullptr); }
    engine::SettingsStore store;
};

// A headless game scene with its own empty store. After each test the game quits while
// the test's own objects still live (components save as they switch off), then the
// static events and pools are cleared so nothing leaks into the next test.
class GameFixture : public BoundMemoryStore, public SceneFixture {
protected:
    ~GameFixture() override
    {
        app.Quit();
        General::GameEvents::Clear();
        PellanUtils::Pooling::BriskPoolManager::Reset();
    }
};

}  // namespace testing_support
