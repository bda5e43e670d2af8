#include "game/core/GameEntry.h"

#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "game/core/GameEvents.h"
#include "game/core/LoadingScene.h"
#include "game/core/TimeAway.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/ui/UpgradeCanvasType.h"

namespace General {

void GameEntry::Configure(const RunSwitches& switches)
{
    TimeAway::enabled = switches.catchUpTimeAway;
    LoadingScene::exitOnFailure = switches.quitOnFailedLoad;
}

bool GameEntry::catchesUpTimeAway() { return TimeAway::enabled; }

void GameEntry::SetWallClock(std::function<std::int64_t()> clock) { TimeAway::wallClock = std::move(clock); }

void GameEntry::Do(Action action)
{
    Tutorial::IndicatorManager* tutorial = Tutorial::IndicatorManager::indicatorManager;
    switch (action) {
    case Action::ShowUpgrades: GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Character, true); break;
    case Action::ShowWorkers: GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Staff, true); break;
    case Action::SkipTutorial:
        if (tutorial) tutorial->SkipTutorial();
        break;
    case Action::ReplayTutorial:
        // The tutorial plays again from a fresh start of the scene.
        if (tutorial) tutorial->ReplayTutorial();
        engine::SceneCatalog::Load(engine::Application::current().scene().name);
        break;
    }
}

std::vector<GameEntry::PauseEntry> GameEntry::PauseEntries()
{
    // The tutorial's own settings: skip it now, or play it again from a fresh start of the scene.
    return {{"Skip the tutorial", Action::SkipTutorial}, {"Replay the tutorial", Action::ReplayTutorial}};
}

}  // namespace General
