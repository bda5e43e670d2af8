#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>

#include "app/DataFolders.h"
#include "app/FrameTape.h"
#include "app/Options.h"
#include "app/OverviewCamera.h"
#include "app/ReplayReader.h"
#include "app/UndrawnFrames.h"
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
#include "game/core/GameEntry.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kLongestStep = 0.1;   // a stall (a dragged window) must not fling the game forward
constexpr double kPrefsSettle = 1.0;   // seconds a changed option stays put before it is written (a slider drags)
constexpr int kOverviewAfterFrames = 10;
// Ten draws a second move the catch-up's bar smoothly enough, and hear Esc at once; each
// draw of its screen costs a software renderer on one core about what 50 game frames do.
constexpr auto kCatchUpDrawEvery = std::chrono::milliseconds(100);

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

// One session in the window, in the steps Play() names: before the window, each frame
// (input, the game's step, the drawing, the kept options, a screenshot, the pacing), and
// the end.
class WindowedRun::Loop {
public:
    Loop(const Options& commandLine, engine::Application& application, engine::SettingsStore& store,
         const volatile std::sig_atomic_t& stop, FrameTape* tape)
        : options_(commandLine), application_(application), store_(store), stop_(stop), tape_(tape),
          screenshot_(!commandLine.screenshot.empty()), replaying_(tape && tape->playing())
    {
    }

    int Play()
    {
        LoadPrefs();
        // Frames of a recorded or replayed session are each one of the tape's. A window
        // spreads a scene's load over frames by the wall clock, which no replay could follow:
        // with a tape it loads whole in one frame, as headless.
        loadBudget_ = engine::SceneCatalog::loadBudgetSeconds;
        if (tape_) engine::SceneCatalog::loadBudgetSeconds = std::numeric_limits<double>::infinity();
        PlayBeforeScreenshot();
        if (!OpenWindow()) return kExitNoDisplay;
        SetUp();
        auto last = Clock::now();
        while (!stop_ && !application_.quitRequested() && !tapeEnded_) {
            const auto frameStart = Clock::now();
            if (!TakeInput()) break;
            StepGame(frameStart, last);
            const auto gameDone = Clock::now();
            Draw();
            // The frames before a screenshot are counted from the end of any catch-up.
            if (!application_.fastForward()) ++framesDrawn_;
            if (application_.scene().name == options_.scene) ++sceneFramesDrawn_;
            KeepPrefs();
            if (ScreenshotDue()) {
                SaveScreenshot();
                break;
            }
            window_->Swap();
            Measure(frameStart, gameDone);
            Pace(frameStart);
        }
        Finish();
        return status_;
    }

private:
    // The player's window options from the last run; the command line overrides them for this one.
    void LoadPrefs()
    {
        configDir_ = DataFolders::Resolve(options_.dataDir).config;
        std::error_code folderFault;
        std::filesystem::create_directories(configDir_, folderFault);
        prefsPath_ = configDir_ + "/" + WindowPrefs::kFileName;
        WindowPrefs::Loaded loaded = WindowPrefs::Load(prefsPath_);
        if (!loaded.fault.empty())
            engine::Log::Error(loaded.fault + "; playing with the default options, and the file stays as it is until an option changes");
        loaded.prefs.FillUnset(options_);
        kept_ = loaded.prefs;
        seen_ = WindowPrefs::Of(options_);
    }

    void SavePrefs()
    {
        prefsDirty_ = false;
        std::string why;
        if (!kept_.Save(prefsPath_, why)) engine::Log::Error("cannot keep the window options: " + why);
    }

    // A replay's screenshot is of its recorded frame --frames (a catch-up plays many of
    // them for each one drawn): no frame runs past it.
    bool RecordedFramesDone() const { return replaying_ && screenshot_ && tape_->reader()->framesRead() >= options_.frames; }

    void RunFrame(double seconds)
    {
        if (!tape_) return application_.Frame(seconds);
        if (RecordedFramesDone()) return;
        if (!tape_->Step(seconds)) tapeEnded_ = true;
    }

    // A screenshot may first play the given game seconds headless, to show a later factory.
    void PlayBeforeScreenshot()
    {
        if (!screenshot_ || !options_.seconds || replaying_) return;
        double caughtUp = 0;
        while (engine::Time::timeAsDouble() - caughtUp + 1e-7 < *options_.seconds && !application_.quitRequested()) {
            const bool catchingUp = application_.fastForward();
            const double before = engine::Time::timeAsDouble();
            RunFrame(engine::Time::fixedDeltaTimeAsDouble());
            if (catchingUp) caughtUp += engine::Time::timeAsDouble() - before;
        }
    }

    bool OpenWindow()
    {
        engine::WindowSettings settings;
        settings.width = options_.width;
        settings.height = options_.height;
        settings.fullscreen = options_.fullscreen;
        std::string error;
        window_ = engine::Window::Open(settings, error);
        if (!window_) {
            engine::Log::Error(error + "; --headless plays without a display");
            return false;
        }
        engine::Log::Info(window_->sdlVersion() + ", " + window_->glVersion() +
                          (window_->samples() > 0 ? ", " + std::to_string(window_->samples()) + "x multisampling" : ", no multisampling"));
        return true;
    }

    // What draws and sounds, the options it starts with, and the views asked for.
    void SetUp()
    {
        drawing_ = std::make_unique<Drawing>(*window_, configDir_ + "/imgui.ini");
        Drawing& d = *drawing_;
        d.events.interceptor = [&imgui = d.imgui](const SDL_Event& e) { return imgui.Handle(e); };
        if (options_.shadows == "soft") d.renderer.SetShadows(engine::SceneRenderer::Shadows::Soft);
        if (options_.shadows == "sharp") d.renderer.SetShadows(engine::SceneRenderer::Shadows::Sharp);
        if (options_.shadows == "projected") d.renderer.SetShadows(engine::SceneRenderer::Shadows::Projected);
        if (options_.shadows == "off") d.renderer.SetShadows(engine::SceneRenderer::Shadows::Off);
        // Multisampling smooths a graphics card's edges; a card without it gets the filter. On
        // the software renderer the filter's pass costs more than a player would give up.
        const bool filterByDefault = window_->samples() == 0 && !engine::Window::SoftwareRasteriser();
        d.renderer.SetEdgeSmoothing(options_.smoothEdges.empty() ? filterByDefault : options_.smoothEdges == "on");
        // A save played read-only, or a demo's settings in memory: nothing of the session is kept.
        saving_ = store_.isWritable() && store_.path() != ":memory:";
        focus_ = &application_.system<engine::ButtonFocus>();
        audio_ = &application_.system<engine::AudioMixer>();
        volumes_ = {options_.volume, options_.musicVolume, options_.ambienceVolume};
        uiScale_ = options_.uiScale;
        smoothEdges_ = options_.smoothEdges;
        SetVolumes();
        engine::Canvas::SetUiScale(uiScale_);

        overview_ = overviewPending_ = options_.overview;
        showPending_ = options_.scene == "GameScene2" ? options_.show : std::string();
        // The overview frames what is drawn, so it waits for the asked-for scene (not the
        // loading screen) and for the areas a save opened, which switch on over its first
        // frames. A screenshot after --seconds of play has its factory already: the overview
        // takes the view before the first frame; a shorter screenshot than the wait gets it in time.
        overviewAfterFrames_ = !screenshot_ ? kOverviewAfterFrames + 1
                               : options_.seconds ? 0
                                                  : std::clamp(options_.frames - 1, 0, kOverviewAfterFrames + 1);
        if (replaying_) tape_->SetApply([this](LoopAction action) { Act(action); });
        figures_.glVersion = window_->glVersion();
    }

    void SetVolumes()
    {
        audio_->SetMasterVolume(volumes_.master);
        audio_->SetBusVolume(engine::SoundBus::Music, volumes_.music);
        audio_->SetBusVolume(engine::SoundBus::Ambience, volumes_.ambience);
    }

    void SetPaused(bool on)
    {
        if (on == paused_) return;
        if (tape_) tape_->Note({LoopAction::Kind::Pause, on ? 1 : 0});
        paused_ = on;
        drawing_->events.holdGameInput = on;
        if (on) {
            timeScaleBeforePause_ = engine::Time::timeScale();
            engine::Time::SetTimeScale(0);
            engine::SavePoint::Reach();   // a pause is where a player may walk away: every record, written now
            engine::Log::Info(saving_ ? "paused; progress saved" : "paused; this session is not saved");
        } else {
            engine::Time::SetTimeScale(timeScaleBeforePause_);
        }
    }

    // What the loop does to the game beside its input goes through here, so a recording
    // holds it and a replay does it again.
    void Act(LoopAction action)
    {
        switch (action.kind) {
        case LoopAction::Kind::Pause: SetPaused(action.value != 0); break;
        case LoopAction::Kind::Overview:
            overview_ = action.value != 0;
            if (tape_) tape_->Note(action);
            OverviewCamera::Set(application_.scene(), overview_);
            break;
        default:
            if (tape_) tape_->Note(action);
            FrameTape::DefaultApply(action);
        }
    }

    // The window's events and the views asked for at start; false once the window is closed.
    bool TakeInput()
    {
        engine::WindowActions actions = drawing_->events.Poll();
        if (actions.quit) return false;
        // A replay plays what was recorded: the viewer's keys change nothing in the game.
        if (replaying_) {
            engine::WindowActions own;
            own.toggleOverlay = actions.toggleOverlay;
            own.toggleFullscreen = actions.toggleFullscreen;
            actions = own;
            showPending_.clear();
            overviewPending_ = false;
        }
        // While the game catches up on time away, Esc is the game's: it skips the rest.
        if (actions.togglePause && !application_.fastForward()) Act({LoopAction::Kind::Pause, paused_ ? 0 : 1});
        if (actions.toggleOverlay) showOverlay_ = !showOverlay_;
        if (actions.toggleOverview) Act({LoopAction::Kind::Overview, overview_ ? 0 : 1});
        if (!showPending_.empty() && sceneFramesDrawn_ > kOverviewAfterFrames) {
            if (showPending_ == "pause") Act({LoopAction::Kind::Pause, 1});
            if (showPending_ == "upgrades") Act({LoopAction::Kind::ShowUpgrades});
            if (showPending_ == "workers") Act({LoopAction::Kind::ShowWorkers});
            showPending_.clear();
        }
        if (overviewPending_ && application_.scene().name == options_.scene && sceneFramesDrawn_ >= overviewAfterFrames_) {
            Act({LoopAction::Kind::Overview, 1});
            // A screenshot shows the overview itself, not the first frames of the blend to it.
            if (screenshot_) application_.system<engine::CameraBrain>().CutToNext();
            overviewPending_ = false;
        }
        if (actions.toggleFullscreen) window_->SetFullscreen(!window_->fullscreen());
        if (actions.focusLost) {
            engine::SavePoint::Reach();
            engine::Log::Info("the window lost focus; progress saved");
        }
        if (!paused_ && actions.focusStep) Act({LoopAction::Kind::FocusStep, actions.focusStep});
        if (!paused_ && actions.activate) Act({LoopAction::Kind::Activate});
        width_ = window_->drawableWidth(), height_ = window_->drawableHeight();
        engine::Screen::SetSize(width_, height_);
        return true;
    }

    // The game's frame for the time since the last one, and any catch-up on time away.
    void StepGame(Clock::time_point frameStart, Clock::time_point& last)
    {
        double step = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        step = screenshot_ ? engine::Time::fixedDeltaTimeAsDouble() : std::clamp(step, 1e-4, kLongestStep);
        if (tape_ && !screenshot_) step = double(float(step));   // four bytes a frame in the recording
        // Catching up on time away plays minutes of factory in seconds: its sounds would
        // come as one din, so only the music and the ambience play on meanwhile.
        audio_->SetBusVolume(engine::SoundBus::Effects, application_.fastForward() ? 0.0f : 1.0f);
        // Catching up on time away: the game's catch-up frames back to back, unpaced (the
        // same frames as a headless catch-up), with the catch-up's screen drawn between them
        // so the bar moves and Esc is heard.
        if (!application_.fastForward()) return RunFrame(step);
        // Behind that screen no figure or effect is seen.
        UndrawnFrames undrawn;
        const auto until = Clock::now() + kCatchUpDrawEvery;
        while (application_.fastForward() && !application_.quitRequested() && !tapeEnded_ && Clock::now() < until)
            RunFrame(engine::Application::fastForwardFrameSeconds());
        last = Clock::now();
    }

    // The scene, the interface over it, and the panels over that.
    void Draw()
    {
        Drawing& d = *drawing_;
        engine::Camera* camera = engine::Camera::main();
        // While it catches up, the game's catch-up screen covers the whole view.
        if (camera && !application_.fastForward()) d.renderer.Render(*camera, width_, height_);
        d.imgui.BeginFrame();
        const float points = 1.0f / window_->pixelRatio();
        uiStats_ = d.painter.Paint(application_.scene(), camera, *d.imgui.background(), d.imgui.font(), float(height_), points);
        engine::Rect ring = focus_->focusedRect();
        if (ring.max.x > ring.min.x)
            engine::CanvasPainter::PaintFocus(*d.imgui.background(), ring.min, ring.max, float(height_), points,
                                              float(engine::Time::unscaledTime()));
        if (auto* ads = application_.findSystem<engine::AdMediation>()) d.adPainter.Paint(*ads, engine::Canvas::uiScale());
        if (paused_) ShowPausePanel();
        ShowNotice();
        if (showOverlay_) ShowOverlay();
        d.imgui.EndFrame();
    }

    void ShowPausePanel()
    {
        // The game's own entries; a replay's viewer changes nothing in the game.
        std::vector<engine::PausePanel::Action> entries;
        if (!replaying_)
            for (const General::GameEntry::PauseEntry& e : General::GameEntry::PauseEntries())
                entries.push_back({e.caption, [this, a = e.action] { Act(FrameTape::ActionFor(a)); }});
        auto result = drawing_->pausePanel.Show(volumes_, uiScale_, {window_->fullscreen(), drawing_->renderer.edgeSmoothing()}, entries,
                                                saving_);
        if (replaying_) result.resume = result.quit = false;
        if (result.resume) Act({LoopAction::Kind::Pause, 0});
        if (result.quit) application_.RequestQuit();
        if (result.toggleFullscreen) window_->SetFullscreen(!window_->fullscreen());
        if (result.toggleSmoothEdges) {
            drawing_->renderer.SetEdgeSmoothing(!drawing_->renderer.edgeSmoothing());
            smoothEdges_ = drawing_->renderer.edgeSmoothing() ? "on" : "off";
        }
        SetVolumes();
        engine::Canvas::SetUiScale(uiScale_);
        drawing_->imgui.SetPanelScale(uiScale_);
    }

    // What the player must know (a save that will not be kept, a full disk) waits over
    // the game until it is closed; the game's own input waits with it.
    void ShowNotice()
    {
        if (!engine::Notices::HasPending() || paused_) return;
        if (!noticeLogged_) engine::Log::Info("notice shown: " + engine::Notices::Oldest());
        noticeLogged_ = true;
        drawing_->events.holdGameInput = true;
        if (drawing_->noticePanel.Show(engine::Notices::Oldest())) {
            engine::Notices::Acknowledge();
            noticeLogged_ = false;
            drawing_->events.holdGameInput = false;
        }
    }

    // The developer panel (F1): the frame's figures and the store's keys.
    void ShowOverlay()
    {
        auto s = drawing_->renderer.stats();
        figures_.drawCalls = s.drawCalls, figures_.instances = s.instances, figures_.triangles = s.triangles, figures_.particles = s.particles;
        figures_.images = uiStats_.images, figures_.labels = uiStats_.labels;
        figures_.objects = int(application_.scene().objects().size());
        figures_.liveComponents = application_.scene().liveComponentCount();
        figures_.storeKeys = store_.size();
        figures_.storeValues.clear();
        for (const std::string& key : store_.Keys()) {
            const bool text = store_.KindOf(key) == engine::StoredKind::String;
            std::string value = text ? store_.GetString(key) : std::to_string(store_.GetInt(key));
            if (value.size() > 48) value = value.substr(0, 45) + "...";
            figures_.storeValues.push_back(key + " = " + value);
        }
        figures_.storePath = store_.path();
        drawing_->overlay.Show(figures_);
    }

    // Options the player changed are written once they have stayed put a moment.
    void KeepPrefs()
    {
        WindowPrefs now{seen_.width,    seen_.height,   window_->fullscreen(), uiScale_,
                        volumes_.master, volumes_.music, volumes_.ambience,    smoothEdges_};
        if (!now.fullscreen) now.width = window_->width(), now.height = window_->height();
        if (kept_.Keep(seen_, now)) prefsDirty_ = true, prefsChangedAt_ = engine::Time::unscaledTime();
        seen_ = now;
        if (prefsDirty_ && engine::Time::unscaledTime() - prefsChangedAt_ >= kPrefsSettle) SavePrefs();
    }

    bool ScreenshotDue() const { return screenshot_ && (replaying_ ? RecordedFramesDone() : framesDrawn_ >= options_.frames); }

    void SaveScreenshot()
    {
        engine::Screenshot shot = engine::Screenshot::Capture(width_, height_);
        std::string why;
        if (!shot.SavePng(options_.screenshot, why)) {
            std::fprintf(stderr, "scrapworks: %s\n", why.c_str());
            status_ = 1;
            return;
        }
        // Where the picture was taken from, so a run's log tells which view it shows.
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec3 at = camera ? camera->transform().position() : engine::Vec3(0);
        char view[96];
        std::snprintf(view, sizeof view, " (viewed from %.1f, %.1f, %.1f)", at.x, at.y, at.z);
        engine::Log::Info("screenshot saved to '" + options_.screenshot + "'" + view);
    }

    // The developer panel's frame, game and drawing times, averaged over about a second.
    void Measure(Clock::time_point frameStart, Clock::time_point gameDone)
    {
        const auto drawDone = Clock::now();
        frameMeter_.Add(Ms(drawDone - frameStart));
        gameMeter_.Add(Ms(gameDone - frameStart));
        drawMeter_.Add(Ms(drawDone - gameDone));
        meterElapsed_ += std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (meterElapsed_ >= 1.0) {
            figures_.frameMs = frameMeter_.Take();
            figures_.gameMs = gameMeter_.Take();
            figures_.drawMs = drawMeter_.Take();
            figures_.fps = figures_.frameMs > 0 ? 1000.0 / figures_.frameMs : 0;
            meterElapsed_ = 0;
        }
    }

    // Vertical sync is off: hold each frame to the game's target rate.
    void Pace(Clock::time_point frameStart) const
    {
        const int target = engine::Time::targetFrameRate();
        if (target <= 0 || screenshot_) return;
        const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        while (Clock::now() + std::chrono::microseconds(1500) < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (Clock::now() < due) std::this_thread::yield();
    }

    void Finish()
    {
        engine::Time::SetTimeScale(paused_ ? timeScaleBeforePause_ : engine::Time::timeScale());
        engine::SceneCatalog::loadBudgetSeconds = loadBudget_;
        if (prefsDirty_) SavePrefs();
        engine::Log::Info("the window closed after " + std::to_string(framesDrawn_) + " frames, " +
                          std::to_string(engine::Time::timeAsDouble()) + " game seconds");
    }

    // What draws into the window, made once it is open, in this order.
    struct Drawing {
        Drawing(engine::Window& window, const std::string& imguiIni) : imgui(window, imguiIni), events(window) {}
        engine::ImGuiLayer imgui;
        engine::WindowEvents events;
        engine::SceneRenderer renderer;
        engine::CanvasPainter painter;
        engine::PausePanel pausePanel;
        engine::NoticePanel noticePanel;
        engine::AdPainter adPainter;
        engine::DevOverlay overlay;
    };

    Options options_;   // the command line's, with the kept window options filled in
    engine::Application& application_;
    engine::SettingsStore& store_;
    const volatile std::sig_atomic_t& stop_;
    FrameTape* tape_;
    const bool screenshot_;
    const bool replaying_;
    bool tapeEnded_ = false;
    double loadBudget_ = 0;
    int status_ = 0;

    std::string configDir_, prefsPath_;
    WindowPrefs kept_;   // what the file will hold
    WindowPrefs seen_;   // as the run last found them
    bool prefsDirty_ = false;
    double prefsChangedAt_ = 0;

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<Drawing> drawing_;
    engine::ButtonFocus* focus_ = nullptr;
    engine::AudioMixer* audio_ = nullptr;
    bool saving_ = true;
    engine::PausePanel::Volumes volumes_;
    float uiScale_ = 1;
    std::string smoothEdges_;   // as the command line or the options file asked, or as the pause panel set it
    int width_ = 0, height_ = 0;

    bool paused_ = false, showOverlay_ = false, overview_ = false, overviewPending_ = false;
    std::string showPending_;
    int overviewAfterFrames_ = 0;
    int framesDrawn_ = 0, sceneFramesDrawn_ = 0;
    float timeScaleBeforePause_ = 1;
    bool noticeLogged_ = false;

    Meter frameMeter_, gameMeter_, drawMeter_;
    double meterElapsed_ = 0;
    engine::DevOverlay::Figures figures_;
    engine::CanvasPainter::Stats uiStats_;
};

std::string WindowedRun::Versions()
{
    std::string error;
    engine::WindowSettings hidden;
    hidden.width = hidden.height = 64;
    auto window = engine::Window::Open(hidden, error);
    if (!window) return engine::Window::LinkedSdlVersion() + "\nOpenGL: unknown, " + error;
    return window->sdlVersion() + "\n" + window->glVersion();
}

int WindowedRun::Run(const Options& options, engine::Application& application, engine::SettingsStore& store,
                     const volatile std::sig_atomic_t& stop, FrameTape* tape)
{
    return Loop(options, application, store, stop, tape).Play();
}

}  // namespace app
