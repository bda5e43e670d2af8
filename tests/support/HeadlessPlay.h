#pragma once
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/RunRecorder.h"
#include "app/SaveJson.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/math/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/TimeAway.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/utils/BriskPoolManager.h"

namespace testing_support {

// What one headless run left behind.
struct PlayResult {
    std::string digest;
    int frames = 0;
    double gameSeconds = 0;
    std::map<int, int> carsPerLine;
    std::vector<app::RunRecorder::Milestone> milestones;
    long long earned = 0, spent = 0;
    int areasOpen = 0;
    std::string save;   // the save as JSON after the quit
    std::string report;
    std::string plot;
};

// The game as `scrapworks --headless --seconds N --seed S --save PATH` runs it, in this
// process: factory scene, the store on the file, the headless runner to its quit.
// `before` runs once the scene is built (the autopilot joins there). `frameRate`: headless
// frames per game second (unset: the game's target, as --frame-rate).
template <class Before>
PlayResult PlayHeadless(const std::string& savePath, double seconds, std::uint64_t seed, Before before, std::optional<int> frameRate = {})
{
    engine::Log::SetConsoleFallback(false);
    engine::Random::Seed(seed);
    // The save keeps the wall-clock time of its last write: a fixed clock keeps two runs alike.
    General::TimeAway::wallClock = [] { return std::int64_t(1'800'000'000); };
    PlayResult result;
    {
        engine::Application application;
        engine::SettingsStore store(savePath);
        engine::Prefs::Bind(&store);
        Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
        engine::SceneCatalog::Build("GameScene2", application.scene());
        before(application);
        app::HeadlessRun run(application, store, {seconds, frameRate, {}, {}});
        static volatile std::sig_atomic_t never = 0;
        run.Run(never);
        const app::RunRecorder& r = run.recorder();
        result = {r.Digest(), engine::Time::frameCount(), engine::Time::timeAsDouble(), r.carsPerLine(), r.milestones(),
                  r.moneyEarned(), r.moneySpent(), r.areasOpen(), app::SaveJson::Of(store), {}, {}};
        store.Close();
    }
    engine::Prefs::Bind(nullptr);
    General::TimeAway::wallClock = nullptr;
    engine::SceneCatalog::Clear();
    General::GameEvents::Clear();
    General::WalletManager::Clear();
    Tutorial::IndicatorManager::Clear();
    PellanUtils::Pooling::BriskPoolManager::Reset();
    return result;
}

inline PlayResult PlayHeadless(const std::string& savePath, double seconds, std::uint64_t seed)
{
    return PlayHeadless(savePath, seconds, seed, [](engine::Application&) {});
}

}  // namespace testing_support
