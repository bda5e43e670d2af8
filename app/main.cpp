// scrapworks: the one executable. Parses the command line, prepares the data folder,
// builds the scene and runs the frame loop, headless or (later) in a window.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/SaveJson.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/scene/GameSceneBuilder.h"

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) { stopSignal = 1; }
}  // namespace

int main(int argc, char** argv)
{
    app::Options options;
    auto parsed = app::Options::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!parsed.ok) {
        std::fprintf(stderr, "scrapworks: %s\nTry 'scrapworks --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Options::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("scrapworks %s\n", SCRAP_VERSION);
        return 0;
    }

    std::string dataDir = options.ResolvedDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Not fatal: the settings store says so again and keeps the game's progress in memory.
    if (ec)
        std::fprintf(stderr, "scrapworks: cannot make the data folder '%s': %s; playing on without saving\n",
                     dataDir.c_str(), ec.message().c_str());
    engine::Log::AddSink(std::make_unique<engine::FileLogSink>(dataDir + "/scrapworks.log"));
    if (options.printSave) {   // the JSON alone on the output; faults go to the log file
        engine::SettingsStore store(options.ResolvedSavePath());
        std::printf("%s\n", app::SaveJson::Of(store).c_str());
        engine::Log::RemoveAllSinks();
        return 0;
    }
    engine::Log::AddSink(std::make_unique<engine::ConsoleLogSink>());
    engine::Random::Seed(options.seed);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.headless) engine::Log::Info("scrapworks: this build has no window yet; running headless");

    // A broken authored file stops here, naming the file and the field.
    try {
        Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
    } catch (const Scenes::AssetError& e) {
        std::fprintf(stderr, "scrapworks: %s\n", e.what());
        return 2;
    }

    int status = 0;
    {
        engine::Application application;
        // Bound before the scene is built: components load their progress when enabled.
        engine::SettingsStore store(options.ResolvedSavePath());
        engine::Prefs::Bind(&store);
        if (store.isWritable())
            engine::Log::Info("scrapworks: settings in '" + store.path() + "' (" + std::to_string(store.size()) + " keys)");
        application.system<engine::Analytics>().SetFilePath(dataDir + "/analytics.jsonl");
        if (!engine::SceneCatalog::Build(options.scene, application.scene())) {
            std::string names;
            for (const std::string& name : engine::SceneCatalog::Names()) names += (names.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "scrapworks: unknown scene '%s' (scenes: %s)\n", options.scene.c_str(), names.c_str());
            return 2;
        }
        app::HeadlessRun run(application, store, {options.seconds, options.frameRate, options.reportPath, options.plotPath});
        status = run.Run(stopSignal);
        application.Quit();   // the quit's saves go out in the store's last batch
        store.Close();
    }
    engine::Log::RemoveAllSinks();
    return status;
}
