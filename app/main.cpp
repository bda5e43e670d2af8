// scrapworks: the one executable. Parses the command line, prepares the data folders,
// takes the save, builds the scene and runs the frame loop, headless or in a window.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/DataFolders.h"
#include "app/FrameTape.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ReplayCodec.h"
#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"
#include "app/RunRecorder.h"
#include "app/SaveCommands.h"
#include "app/SaveJson.h"
#include "app/WindowedRun.h"
#include "autopilot/Autopilot.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/math/Random.h"
#include "engine/model/ModelLibrary.h"
#include "engine/services/Analytics.h"
#include "engine/store/JsonNode.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/window/Window.h"
#include "game/core/GameEntry.h"

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) { stopSignal = 1; }

constexpr int kExitBadInput = 2;
constexpr int kExitSaveInUse = 3;
constexpr int kExitUnsaved = 5;
constexpr const char* kPrefix = "scrapworks: ";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void Say(const std::string& line) { std::fprintf(stderr, "%s%s\n", kPrefix, line.c_str()); }

std::string ExecutablePath(const char* argv0)
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// Told apart in logs and analytics: one id per process.
std::string NewRunId()
{
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// A failure before the log is set up reaches the log file too when there already is one;
// nothing is made for it.
void LogEarlyFailure(const std::string& logFile, const std::string& line)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(logFile, ec)) return;
    engine::FileLogSink(logFile).Write(engine::LogLevel::Error, line);
}

std::string ResolvedPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

// The tuning a recording was made with: the authored file's bytes, hashed.
std::string TuningHash(const std::string& assetDir)
{
    std::ifstream in(assetDir + "/tuning.json", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", app::ReplayCodec::Checksum(text.data(), text.size()));
    return hex;
}

bool MakeFolder(const std::string& dir)
{
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    // Not fatal: the settings store says so again and keeps the game's progress in memory.
    if (ec) Say("cannot make the folder " + Quoted(dir) + ": " + ec.message() + "; playing on without writing there");
    return !ec;
}
}  // namespace

int main(int argc, char** argv)
{
    // Output read by a pipe that has closed (`scrapworks ... | head -1`) fails quietly.
    std::signal(SIGPIPE, SIG_IGN);
    app::Options options;
    auto parsed = app::Options::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!parsed.ok) {
        Say(parsed.error + "\nTry 'scrapworks --help'.");
        return kExitBadInput;
    }
    if (options.help) {
        std::fputs(app::Options::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("scrapworks %s\n", SCRAP_VERSION);
        if (!options.headless) std::printf("%s\n", app::WindowedRun::Versions().c_str());
        return 0;
    }

    // A replay starts as its recording did, on a copy of the recorded save kept in memory:
    // the player's own save is never touched.
    std::unique_ptr<app::ReplayReader> replay;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = app::ReplayReader::Open(options.replayPath, {SCRAP_VERSION, TuningHash(General::GameEntry::FindAssetDir(ExecutablePath(argv[0])))}, error);
        if (!replay) {
            Say(error);
            return kExitBadInput;
        }
        options.seed = replay->header().seed;
        options.scene = replay->header().scene;
    }

    const app::DataFolders folders = app::DataFolders::Resolve(options.dataDir);
    if (!folders.complete()) {
        Say("no folder for the game's files: HOME is not an absolute path, nor are XDG_DATA_HOME, XDG_CONFIG_HOME and "
            "XDG_STATE_HOME; set HOME, or give --data-dir DIR");
        return kExitBadInput;
    }
    const std::string logFile = folders.state + "/scrapworks.log";
    const bool saveCommand = !options.exportSave.empty() || !options.importSave.empty() || options.resetSave;
    // A demo scene plays on settings of its own in memory: it never touches the factory's
    // save or its backups.
    const bool demo = !saveCommand && !options.printSave && options.scene != General::GameEntry::FactoryScene();
    // Any path to one save is the same save: its lock, its backups and its moved-aside
    // copies go by the file a symlink leads to.
    const std::string savePath = demo || replay ? ":memory:" : ResolvedPath(options.savePath.empty() ? folders.data + "/save.db" : options.savePath);

    // The authored files and the scene name are checked before any file is made.
    const std::string assetDir = General::GameEntry::FindAssetDir(ExecutablePath(argv[0]));
    std::string assetFault;
    std::vector<engine::CaptureLogSink::Line> early;   // told once the log file is open
    {
        engine::LogCapture capture;
        try {
            General::GameEntry::RegisterScenes(assetDir);
        } catch (const engine::JsonError& e) {
            assetFault = e.what();
        }
        // Only a window draws them: a headless game reads no model and builds no drawing parts.
        const bool draws = !options.headless && !saveCommand && !options.printSave;
        if (assetFault.empty() && draws) engine::ModelLibrary::Load(assetDir + "/models", General::GameEntry::ModelNames(), assetFault);
        early = capture.lines();
    }
    if (assetFault.empty() && !saveCommand && !engine::SceneCatalog::Has(options.scene)) {
        std::string names;
        for (const std::string& name : engine::SceneCatalog::Names()) names += (names.empty() ? "" : ", ") + name;
        const std::string line = "unknown scene " + Quoted(options.scene) + " (scenes: " + names + ")";
        Say(line);
        LogEarlyFailure(logFile, line);
        return kExitBadInput;
    }

    MakeFolder(folders.data);
    MakeFolder(folders.state);
    MakeFolder(std::filesystem::path(savePath).parent_path().string());
    engine::Log::AddSink(std::make_unique<engine::FileLogSink>(logFile));
    const std::string runId = NewRunId();
    // The file's first line of each run, not repeated on the terminal.
    const std::string command = options.printSave             ? ", command --print-save"
                                : !options.exportSave.empty() ? ", command --export-save " + Quoted(options.exportSave)
                                : !options.importSave.empty() ? ", command --import-save " + Quoted(options.importSave)
                                : options.resetSave           ? ", command --reset-save"
                                                              : std::string();
    engine::Log::Info("starting scrapworks " SCRAP_VERSION + command + ", run " + runId + ", seed " + std::to_string(options.seed) + ", data folder " +
                      Quoted(folders.data) + ", save " + Quoted(savePath) + ", assets " + Quoted(assetDir));
    struct SinksGone {
        ~SinksGone() { engine::Log::RemoveAllSinks(); }
    } sinksGone;
    if (options.printSave) {   // the JSON alone on the output; faults go to the log file
        engine::SettingsStore store(savePath);
        if (!store.loadFault().empty()) {
            Say("cannot read the save " + Quoted(savePath) + " (" + store.loadFault() + ")");
            return 1;
        }
        std::printf("%s\n", app::SaveJson::Of(store).c_str());
        return 0;
    }
    engine::Log::AddSink(std::make_unique<engine::ConsoleLogSink>(kPrefix));
    for (const auto& line : early) line.level == engine::LogLevel::Error ? engine::Log::Error(line.text) : engine::Log::Info(line.text);

    if (assetDir != General::GameEntry::InstalledAssetDir(ExecutablePath(argv[0])))
        engine::Log::Info("tuning and layout from " + Quoted(assetDir) + ", not from an installed game's share/scrapworks/assets");
    // A broken authored file stops here, naming the file and the field.
    if (!assetFault.empty()) {
        engine::Log::Error(assetFault);
        return kExitBadInput;
    }

    // A --save path is the player's own choice of file: one that holds something else
    // than a save is left alone rather than moved aside for a new one.
    if (!options.savePath.empty() && !demo && !replay) {
        std::error_code ec;
        std::string fault;
        if (std::filesystem::exists(savePath, ec) && !std::filesystem::exists(savePath + ".backup-1", ec) &&
            !engine::SettingsStore::Inspect(savePath, fault)) {
            engine::Log::Error("--save " + Quoted(options.savePath) + " is not a save (" + fault +
                               "); it is left as it is: name a save, or a path where no file is yet");
            return kExitBadInput;
        }
    }

    // One game per save: a second one would interleave its writes, logs and events.
    engine::SaveLock lock(savePath);
    if (!lock.fault().empty()) {
        engine::Log::Error("cannot start on the save " + Quoted(savePath) + ": " + lock.fault());
        return kExitSaveInUse;
    }
    if (!lock.acquired()) {
        engine::Log::Error("the save " + Quoted(savePath) + " is in use by another running game" +
                           (lock.holderPid() ? " (process " + std::to_string(lock.holderPid()) + ")" : std::string()) +
                           "; quit that one first, or give this one its own --data-dir");
        // Started from the desktop there is no terminal to read that: say it in a box.
        if (!options.headless && !options.printSave && !saveCommand)
            engine::Window::ShowMessage("Scrapworks is already running",
                                        "Scrapworks is already running on this save. Quit that game first, then start it again.");
        return kExitSaveInUse;
    }

    engine::Random::Seed(options.seed);
    struct sigaction stop {};
    stop.sa_handler = OnSignal;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);   // the terminal that ran the game was closed

    // Time away is caught up at start in a window; headless only when asked for. Headless,
    // no one reads a failed load's screen: it quits with a failure instead.
    General::GameEntry::Configure({.catchUpTimeAway = replay ? replay->header().catchUp : !options.headless || options.catchUp,
                                   .quitOnFailedLoad = options.headless});

    int status = 0;
    {
        engine::Application application;
        // Bound before the scene is built: components load their progress when enabled.
        engine::SettingsStore store(savePath);
        engine::Prefs::Bind(&store);
        if (saveCommand) {
            if (!options.exportSave.empty()) return app::SaveCommands::Export(store, options.exportSave, options.yes);
            if (!options.importSave.empty()) return app::SaveCommands::Import(store, options.importSave);
            return app::SaveCommands::Reset(store, options.yes);
        }
        if (demo) engine::Log::Info("scene " + Quoted(options.scene) + " is a demo: its settings are kept in memory only");
        if (replay) app::FrameTape::Restore(replay->header(), store);
        if (store.isWritable() && !demo && !replay) {
            std::string fault;
            if (app::SaveCommands::WorthABackup(store) && !store.RotateBackups(app::SaveCommands::kBackups, fault))
                engine::Log::Error("cannot back up the save " + Quoted(savePath) + " (" + fault + "); playing on");
            engine::Log::Info("settings in " + Quoted(store.path()) + " (" + std::to_string(store.size()) + " keys)");
        }

        auto& analytics = application.system<engine::Analytics>();
        analytics.SetRunId(runId);
        analytics.SetFilePath(folders.state + "/analytics.jsonl");
        // The game opens on the loading screen, which builds the scene behind it.
        General::GameEntry::BuildLoadingScreen(application.scene(), options.scene);
        std::unique_ptr<app::FrameTape> tape;
        if (replay) {
            engine::Log::Info("replaying '" + options.replayPath + "' (seed " + std::to_string(options.seed) + ", scene " + options.scene + ")");
            tape = app::FrameTape::Play(application, std::move(replay));
        } else if (!options.recordPath.empty()) {
            std::string error;
            auto writer = app::ReplayWriter::Create(
                options.recordPath,
                app::FrameTape::HeaderOf(store, SCRAP_VERSION, TuningHash(assetDir), options.seed, options.scene, General::GameEntry::catchesUpTimeAway()),
                error);
            if (!writer) {
                engine::Log::Error(error);
                return kExitBadInput;
            }
            engine::Log::Info("recording the session to " + Quoted(options.recordPath));
            tape = app::FrameTape::Record(application, std::move(writer));
        }
        // Made after the tape, so a recording takes in everything the autopilot does (a
        // replay has no autopilot: its moves are in the recording).
        if (options.autoplay) application.system<autopilot::Autopilot>();   // plays through the joystick from the first frame
        if (options.headless) {
            app::HeadlessRun run(application, store, {options.seconds, options.frameRate, options.reportPath, options.plotPath, tape.get()});
            status = run.Run(stopSignal);   // ends as a quit: everything switched off and saved
        } else {
            // The digest a recorded or replayed window session ends on, as a headless run prints it.
            std::unique_ptr<app::RunRecorder> watch = tape ? std::make_unique<app::RunRecorder>(store) : nullptr;
            status = app::WindowedRun::Run(options, application, store, stopSignal, tape.get());
            application.Quit();   // as the headless run ends: everything switched off and saved
            if (watch) {
                store.Flush();
                watch->Finish(engine::Time::timeAsDouble());
                std::printf("digest %s\n", watch->Digest().c_str());
                std::fflush(stdout);
                if (const int closed = tape->Close(watch->Digest()); status == 0) status = closed;
            }
        }
        if (application.exitStatus() != 0) status = application.exitStatus();   // a scene that failed to load
        if (stopSignal) engine::Log::Info("stopped by a signal; progress saved");
        // A run whose progress did not all reach the save must not look like one that did.
        if (!store.Close() && status == 0) status = kExitUnsaved;
    }
    return status;
}
