#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>

#include "app/DataFolders.h"
#include "app/FrameTape.h"
#include "app/Options.h"
#include "app/OverviewCamera.h"
#include "app/ReplayReader.h"
#include "app/WindowPrefs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/log/Notices.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/services/AdMediation.h"
#include "engine/store/SavePoint.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/ButtonFocus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/AdPainter.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/draw/DevOverlay.h"
#include "engine/ui/draw/ImGuiLayer.h"
#include "engine/ui/draw/NoticePanel.h"
#include "engine/ui/draw/PausePanel.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"
#include "game/core/GameEvents.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/ui/UpgradeCanvasType.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kLongestStep = 0.1;   // a stall (a dragged window) must not fling the game forward
constexpr double kPrefsSettle = 1.0;   // seconds a changed option stays put before it is written (a slider drags)

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Averages over about a second, for the developer panel.
struct Meter {
    double sum = 0;
    int count = 0;
    void Add(double v) { sum += v, ++count; }
    double Take()
    {
        double mean = count ? sum / count : 0;
        sum = 0;
        count = 0;
        return mean;
    }
};
}  // namespace

std::string WindowedRun::Versions()
{
    std::string error;
    engine::WindowSettings hidden;
    hidden.width = hidden.height = 64;
    auto window = engine::Window::Open(hidden, error);
    if (!window) return engine::Window::LinkedSdlVersion() + "\nOpenGL: unknown, " + error;
    return window->sdlVersion() + "\n" + window->glVersion();
}

int WindowedRun::Run(const Options& commandLine, engine::Application& application, engine::SettingsStore& store,
                     const volatile std::sig_atomic_t& stop, FrameTape* tape)
{
    // The player's window options from the last run; the command line overrides them for this one.
    const std::string configDir = DataFolders::Resolve(commandLine.dataDir).config;
    std::error_code folderFault;
    std::filesystem::create_directories(configDir, folderFault);
    const std::string prefsPath = configDir + "/" + WindowPrefs::kFileName;
    WindowPrefs::Loaded loaded = WindowPrefs::Load(prefsPath);
    if (!loaded.fault.empty())
        engine::Log::Error(loaded.fault + "; playing with the default options, and the file stays as it is until an option changes");
    Options options = commandLine;
    loaded.prefs.FillUnset(options);
    WindowPrefs kept = loaded.prefs;                  // what the file will hold
    WindowPrefs seen = WindowPrefs::Of(options);      // as the run last found them
    bool prefsDirty = false;
    double prefsChangedAt = 0;
    auto savePrefs = [&] {
        prefsDirty = false;
        std::string why;
        if (!kept.Save(prefsPath, why)) engine::Log::Error("cannot keep the window options: " + why);
    };

    const bool screenshot = !options.screenshot.empty();
    const bool replaying = tape && tape->playing();
    // Frames of a recorded or replayed session are each one of the tape's. A window
    // spreads a scene's load over frames by the wall clock, which no replay could follow:
    // with a tape it loads whole in one frame, as headless.
    bool tapeEnded = false;
    // A replay's screenshot is of its recorded frame --frames (a catch-up plays many of
    // them for each one drawn): no frame runs past it.
    auto recordedFramesDone = [&] { return replaying && screenshot && tape->reader()->framesRead() >= options.frames; };
    auto frame = [&](double seconds) {
        if (!tape) return application.Frame(seconds);
        if (recordedFramesDone()) return;
        if (!tape->Step(seconds)) tapeEnded = true;
    };
    const double loadBudget = engine::SceneCatalog::loadBudgetSeconds;
    if (tape) engine::SceneCatalog::loadBudgetSeconds = std::numeric_limits<double>::infinity();

    // A screenshot may first play the given game seconds headless, to show a later factory.
    if (screenshot && options.seconds && !replaying) {
        double caughtUp = 0;
        while (engine::Time::timeAsDouble() - caughtUp + 1e-7 < *options.seconds && !application.quitRequested()) {
            const bool catchingUp = application.fastForward();
            const double before = engine::Time::timeAsDouble();
            frame(engine::Time::fixedDeltaTimeAsDouble());
            if (catchingUp) caughtUp += engine::Time::timeAsDouble() - before;
        }
    }

    engine::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    std::string error;
    auto window = engine::Window::Open(settings, error);
    if (!window) {
        engine::Log::Error(error + "; --headless plays without a display");
        return kExitNoDisplay;
    }
    engine::Log::Info(window->sdlVersion() + ", " + window->glVersion() +
                      (window->samples() > 0 ? ", " + std::to_string(window->samples()) + "x multisampling" : ", no multisampling"));

    engine::ImGuiLayer imgui(*window, configDir + "/imgui.ini");
    engine::WindowEvents events(*window);
    events.interceptor = [&imgui](const SDL_Event& e) { return imgui.Handle(e); };
    engine::SceneRenderer renderer;
    if (options.shadows == "soft") renderer.SetShadows(engine::SceneRenderer::Shadows::Soft);
    if (options.shadows == "sharp") renderer.SetShadows(engine::SceneRenderer::Shadows::Sharp);
    if (options.shadows == "projected") renderer.SetShadows(engine::SceneRenderer::Shadows::Projected);
    if (options.shadows == "off") renderer.SetShadows(engine::SceneRenderer::Shadows::Off);
    engine::CanvasPainter painter;
    engine::PausePanel pausePanel;
    // A save played read-only, or a demo's settings in memory: nothing of the session is kept.
    const bool saving = store.isWritable() && store.path() != ":memory:";
    engine::NoticePanel noticePanel;
    bool noticeLogged = false;
    engine::AdPainter adPainter;
    engine::DevOverlay overlay;
    auto& focus = application.system<engine::ButtonFocus>();
    auto& audio = application.system<engine::AudioMixer>();
    engine::PausePanel::Volumes volumes{options.volume, options.musicVolume, options.ambienceVolume};
    float uiScale = options.uiScale;
    auto setVolumes = [&audio, &volumes] {
        audio.SetMasterVolume(volumes.master);
        audio.SetBusVolume(engine::SoundBus::Music, volumes.music);
        audio.SetBusVolume(engine::SoundBus::Ambience, volumes.ambience);
    };
    setVolumes();
    engine::Canvas::SetUiScale(uiScale);

    bool paused = false, showOverlay = false, overview = options.overview;
    // The overview frames what is drawn, so it waits for the asked-for scene (not the loading
    // screen) and for the areas a save opened, which switch on over its first frames.
    bool overviewPending = overview;
    std::string showPending = options.scene == "GameScene2" ? options.show : std::string();
    constexpr int kOverviewAfterFrames = 10;
    // A screenshot after --seconds of play has its factory already: the overview takes the
    // view before the first frame; a shorter screenshot than the wait gets it in time.
    const int overviewAfterFrames = !screenshot ? kOverviewAfterFrames + 1
                                    : options.seconds ? 0
                                                      : std::clamp(options.frames - 1, 0, kOverviewAfterFrames + 1);
    int sceneFramesDrawn = 0;
    float timeScaleBeforePause = 1;
    auto setPaused = [&](bool on) {
        if (on == paused) return;
        if (tape) tape->Note({LoopAction::Kind::Pause, on ? 1 : 0});
        paused = on;
        events.holdGameInput = on;
        if (on) {
            timeScaleBeforePause = engine::Time::timeScale();
            engine::Time::SetTimeScale(0);
            engine::SavePoint::Reach();   // a pause is where a player may walk away: every record, written now
            engine::Log::Info(saving ? "paused; progress saved" : "paused; this session is not saved");
        } else {
            engine::Time::SetTimeScale(timeScaleBeforePause);
        }
    };

    // What the loop does to the game beside its input goes through here, so a recording
    // holds it and a replay does it again.
    auto act = [&](LoopAction action) {
        switch (action.kind) {
        case LoopAction::Kind::Pause: setPaused(action.value != 0); break;
        case LoopAction::Kind::Overview:
            overview = action.value != 0;
            if (tape) tape->Note(action);
            OverviewCamera::Set(application.scene(), overview);
            break;
        default:
            if (tape) tape->Note(action);
            FrameTape::DefaultApply(action);
        }
    };
    if (replaying) tape->SetApply(act);

    Meter frameMeter, gameMeter, drawMeter;
    double meterElapsed = 0;
    engine::DevOverlay::Figures figures;
    figures.glVersion = window->glVersion();
    int framesDrawn = 0;
    int status = 0;
    auto last = Clock::now();

    while (!stop && !application.quitRequested() && !tapeEnded) {
        const auto frameStart = Clock::now();
        engine::WindowActions actions = events.Poll();
        if (actions.quit) break;
        // A replay plays what was recorded: the viewer's keys change nothing in the game.
        if (replaying) {
            engine::WindowActions own;
            own.toggleOverlay = actions.toggleOverlay;
            own.toggleFullscreen = actions.toggleFullscreen;
            actions = own;
            showPending.clear();
            overviewPending = false;
        }
        // While the game catches up on time away, Esc is the game's: it skips the rest.
        if (actions.togglePause && !application.fastForward()) act({LoopAction::Kind::Pause, paused ? 0 : 1});
        if (actions.toggleOverlay) showOverlay = !showOverlay;
        if (actions.toggleOverview) act({LoopAction::Kind::Overview, overview ? 0 : 1});
        if (!showPending.empty() && sceneFramesDrawn > kOverviewAfterFrames) {
            if (showPending == "pause") act({LoopAction::Kind::Pause, 1});
            if (showPending == "upgrades") act({LoopAction::Kind::ShowUpgrades});
            if (showPending == "workers") act({LoopAction::Kind::ShowWorkers});
            showPending.clear();
        }
        if (overviewPending && application.scene().name == options.scene && sceneFramesDrawn >= overviewAfterFrames) {
            act({LoopAction::Kind::Overview, 1});
            // A screenshot shows the overview itself, not the first frames of the blend to it.
            if (screenshot) application.system<engine::CameraBrain>().CutToNext();
            overviewPending = false;
        }
        if (actions.toggleFullscreen) window->SetFullscreen(!window->fullscreen());
        if (actions.focusLost) {
            engine::SavePoint::Reach();
            engine::Log::Info("the window lost focus; progress saved");
        }
        if (!paused && actions.focusStep) act({LoopAction::Kind::FocusStep, actions.focusStep});
        if (!paused && actions.activate) act({LoopAction::Kind::Activate});

        const int width = window->drawableWidth(), height = window->drawableHeight();
        engine::Screen::SetSize(width, height);

        double step = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        step = screenshot ? engine::Time::fixedDeltaTimeAsDouble() : std::clamp(step, 1e-4, kLongestStep);
        if (tape && !screenshot) step = double(float(step));   // four bytes a frame in the recording
        // Catching up on time away plays minutes of factory in seconds: its sounds would
        // come as one din, so only the music and the ambience play on meanwhile.
        audio.SetBusVolume(engine::SoundBus::Effects, application.fastForward() ? 0.0f : 1.0f);
        frame(step);
        // Catching up on time away: the game's own frames back to back, unpaced, drawn
        // every thirtieth of a second so the bar moves and Esc is heard.
        if (application.fastForward()) {
            audio.SetBusVolume(engine::SoundBus::Effects, 0);
            const double frameSeconds = 1.0 / double(std::max(1, engine::Time::targetFrameRate()));
            const auto until = Clock::now() + std::chrono::milliseconds(33);
            while (application.fastForward() && !application.quitRequested() && !tapeEnded && Clock::now() < until) frame(frameSeconds);
            last = Clock::now();
        }
        const auto gameDone = Clock::now();

        engine::Camera* camera = engine::Camera::main();
        if (camera) renderer.Render(*camera, width, height);
        imgui.BeginFrame();
        const float points = 1.0f / window->pixelRatio();
        auto uiStats = painter.Paint(application.scene(), camera, *imgui.background(), imgui.font(), float(height), points);
        engine::Rect ring = focus.focusedRect();
        if (ring.max.x > ring.min.x)
            engine::CanvasPainter::PaintFocus(*imgui.background(), ring.min, ring.max, float(height), points, float(engine::Time::unscaledTime()));
        if (auto* ads = application.findSystem<engine::AdMediation>()) adPainter.Paint(*ads, engine::Canvas::uiScale());
        if (paused) {
            // The tutorial's own settings: skip it now, or play it again from a fresh start of the scene.
            std::vector<engine::PausePanel::Action> tutorial = {
                {"Skip the tutorial", [&] { act({LoopAction::Kind::SkipTutorial}); }},
                {"Replay the tutorial", [&] { act({LoopAction::Kind::ReplayTutorial}); }},
            };
            if (replaying) tutorial.clear();
            auto result = pausePanel.Show(volumes, uiScale, window->fullscreen(), tutorial, saving);
            if (replaying) result.resume = result.quit = false;
            if (result.resume) act({LoopAction::Kind::Pause, 0});
            if (result.quit) application.RequestQuit();
            if (result.toggleFullscreen) window->SetFullscreen(!window->fullscreen());
            setVolumes();
            engine::Canvas::SetUiScale(uiScale);
            imgui.SetPanelScale(uiScale);
        }
        // What the player must know (a save that will not be kept, a full disk) waits over
        // the game until it is closed; the game's own input waits with it.
        if (engine::Notices::HasPending() && !paused) {
            if (!noticeLogged) engine::Log::Info("notice shown: " + engine::Notices::Oldest());
            noticeLogged = true;
            events.holdGameInput = true;
            if (noticePanel.Show(engine::Notices::Oldest())) {
                engine::Notices::Acknowledge();
                noticeLogged = false;
                events.holdGameInput = false;
            }
        }
        if (showOverlay) {
            auto s = renderer.stats();
            figures.drawCalls = s.drawCalls, figures.instances = s.instances, figures.triangles = s.triangles, figures.particles = s.particles;
            figures.images = uiStats.images, figures.labels = uiStats.labels;
            figures.objects = int(application.scene().objects().size());
            figures.liveComponents = application.scene().liveComponentCount();
            figures.storeKeys = store.size();
            figures.storeValues.clear();
            for (const std::string& key : store.Keys()) {
                const bool text = store.KindOf(key) == engine::StoredKind::String;
                std::string value = text ? store.GetString(key) : std::to_string(store.GetInt(key));
                if (value.size() > 48) value = value.substr(0, 45) + "...";
                figures.storeValues.push_back(key + " = " + value);
            }
            figures.storePath = store.path();
            overlay.Show(figures);
        }
        imgui.EndFrame();
        // The frames before a screenshot are counted from the end of any catch-up.
        if (!application.fastForward()) ++framesDrawn;
        if (application.scene().name == options.scene) ++sceneFramesDrawn;

        WindowPrefs now{seen.width, seen.height, window->fullscreen(), uiScale, volumes.master, volumes.music, volumes.ambience};
        if (!now.fullscreen) now.width = window->width(), now.height = window->height();
        if (kept.Keep(seen, now)) prefsDirty = true, prefsChangedAt = engine::Time::unscaledTime();
        seen = now;
        if (prefsDirty && engine::Time::unscaledTime() - prefsChangedAt >= kPrefsSettle) savePrefs();
        if (screenshot && (replaying ? recordedFramesDone() : framesDrawn >= options.frames)) {
            engine::Screenshot shot = engine::Screenshot::Capture(width, height);
            std::string why;
            if (shot.SavePng(options.screenshot, why)) {
                // Where the picture was taken from, so a run's log tells which view it shows.
                const engine::Camera* camera = engine::Camera::main();
                const engine::Vec3 at = camera ? camera->transform().position() : engine::Vec3(0);
                char view[96];
                std::snprintf(view, sizeof view, " (viewed from %.1f, %.1f, %.1f)", at.x, at.y, at.z);
                engine::Log::Info("screenshot saved to '" + options.screenshot + "'" + view);
            } else {
                std::fprintf(stderr, "scrapworks: %s\n", why.c_str());
                status = 1;
            }
            break;
        }
        window->Swap();
        const auto drawDone = Clock::now();

        frameMeter.Add(Ms(drawDone - frameStart));
        gameMeter.Add(Ms(gameDone - frameStart));
        drawMeter.Add(Ms(drawDone - gameDone));
        meterElapsed += std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (meterElapsed >= 1.0) {
            figures.frameMs = frameMeter.Take();
            figures.gameMs = gameMeter.Take();
            figures.drawMs = drawMeter.Take();
            figures.fps = figures.frameMs > 0 ? 1000.0 / figures.frameMs : 0;
            meterElapsed = 0;
        }

        // Vertical sync is off: hold each frame to the game's target rate.
        const int target = engine::Time::targetFrameRate();
        if (target > 0 && !screenshot) {
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            while (Clock::now() + std::chrono::microseconds(1500) < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            while (Clock::now() < due) std::this_thread::yield();
        }
    }
    engine::Time::SetTimeScale(paused ? timeScaleBeforePause : engine::Time::timeScale());
    engine::SceneCatalog::loadBudgetSeconds = loadBudget;
    if (prefsDirty) savePrefs();
    engine::Log::Info("the window closed after " + std::to_string(framesDrawn) + " frames, " +
                      std::to_string(engine::Time::timeAsDouble()) + " game seconds");
    return status;
}

}  // namespace app
