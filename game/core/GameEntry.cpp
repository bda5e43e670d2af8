/*
 * Gives code outside the game a narrow way in: it forwards scene set-up to the builders, run
 * switches to static settings, and menu actions to the tutorial or the upgrade events. In the
 * other direction, Listening subscribes to game events for as long as it lives and passes them to
 * a Listener. PauseEntries pairs each label with an Action that Do carries out.
 */
#include "game/core/GameEntry.h"

#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/LoadingScene.h"
#include "game/core/TimeAway.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/BuildLoadingScene.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/scene/kit/Models.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/ui/UpgradeCanvasType.h"

namespace General {

std::string GameEntry::FactoryScene() { return Scenes::kFactoryScene; }
std::string GameEntry::FindAssetDir(const std::string& executable) { return Scenes::FindAssetDir(executable); }
std::string GameEntry::InstalledAssetDir(const std::string& executable) { return Scenes::InstalledAssetDir(executable); }
void GameEntry::RegisterScenes(const std::string& assetDir) { Scenes::RegisterGameScenes(assetDir); }
const std::vector<std::string>& GameEntry::ModelNames() { return Scenes::Models::Names(); }
void GameEntry::BuildLoadingScreen(engine::Scene& scene, const std::string& sceneName) { Scenes::BuildLoadingScene(scene, sceneName); }

bool GameEntry::IsScenery(const engine::GameObject& object)
{
    // Starts at the object itself and climbs through its parents, so one tag on a root marks
    // everything beneath it as scenery.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o->CompareTag(Scenes::Models::kSceneryTag)) return true;
    return false;
}

void GameEntry::Configure(const RunSwitches& switches)
{
    // Both settings are static, so they hold for the whole process and not for a single scene.
    TimeAway::enabled = switches.catchUpTimeAway;
    LoadingScene::exitOnFailure = switches.quitOnFailedLoad;
}

bool GameEntry::catchesUpTimeAway() { return TimeAway::enabled; }

void GameEntry::SetWallClock(std::function<std::int64_t()> clock) { TimeAway::wallClock = std::move(clock); }

std::string GameEntry::WallClockKey() { return TimeAway::kStoredKey; }

void GameEntry::Do(Action action)
{
    // Looked up on each call because the manager may be absent; the tutorial actions test it
    // before use.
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
        // Runs even without a tutorial manager, so the scene restarts either way. The replay
        // request comes first, while the present manager can still take it.
        engine::SceneCatalog::Load(engine::Application::current().scene().name);
        break;
    }
}

std::vector<GameEntry::PauseEntry> GameEntry::PauseEntries()
{
    // The tutorial's own settings: skip it now, or play it again from a fresh start of the scene.
    return {{"Skip the tutorial", Action::SkipTutorial}, {"Replay the tutorial", Action::ReplayTutorial}};
}

// Keeps only a reference, so the listener must outlive this object.
GameEntry::Listening::Listening(Listener& listener) : listener_(listener)
{
    GameEvents::onBoxJumpOff.Subscribe(this, &Listening::BoxLeftGrinder);
    GameEvents::onCarSold.Subscribe(this, &Listening::CarSold);
    WalletManager::onIncreaseMoney.Subscribe(this, &Listening::MoneyIn);
    WalletManager::onReduceMoney.Subscribe(this, &Listening::MoneyOut);
    Tutorial::IndicatorManager::onStepCompleted.Subscribe(this, &Listening::TutorialStepDone);
}

// Mirrors the constructor's subscriptions one for one. The events were given this object's
// address, so one left subscribed would call into a destroyed object; a new subscription needs its
// partner here.
GameEntry::Listening::~Listening()
{
    GameEvents::onBoxJumpOff.Unsubscribe(this, &Listening::BoxLeftGrinder);
    GameEvents::onCarSold.Unsubscribe(this, &Listening::CarSold);
    WalletManager::onIncreaseMoney.Unsubscribe(this, &Listening::MoneyIn);
    WalletManager::onReduceMoney.Unsubscribe(this, &Listening::MoneyOut);
    Tutorial::IndicatorManager::onStepCompleted.Unsubscribe(this, &Listening::TutorialStepDone);
}

// The handlers drop the box and car pointers and pass on the line number alone, so a listener
// needs no game types and cannot hold on to an object that the game may destroy.
void GameEntry::Listening::BoxLeftGrinder(int line, Area::BoxController*) { listener_.BoxLeftGrinder(line); }
void GameEntry::Listening::CarSold(int line, Area::CarController*) { listener_.CarSold(line); }
void GameEntry::Listening::MoneyIn(int amount) { listener_.MoneyIn(amount); }
void GameEntry::Listening::MoneyOut(int amount) { listener_.MoneyOut(amount); }
void GameEntry::Listening::TutorialStepDone(int step) { listener_.TutorialStepDone(step); }

}  // namespace General
