#include "engine/loop/Application.h"

#include <cassert>
#include <utility>

#include "engine/loop/SceneCatalog.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Application* active = nullptr;
constexpr double kSlack = 1e-7;
}  // namespace

Application::Application() : scene_(std::make_unique<Scene>()), previous_(active)
{
    Time::Reset();
    Screen::Reset();
    systems_.SetScene(*scene_);
    active = this;
}

Application::~Application()
{
    Quit();
    FreeDiscarded();
    // The scene goes first: its components may still reach the systems as they go.
    scene_.reset();
    tweens_.Clear();
    invokes_.Clear();
    tasks_.DestroyAll();
    systems_.Clear();
    active = previous_;
}

Application& Application::current()
{
    assert(active && "No engine::Application: create one before building a scene");
    return *active;
}

bool Application::exists() { return active != nullptr; }

Scene& Application::LoadScene(std::unique_ptr<Scene> next, SceneBuilder build)
{
    Scene& coming = *next;
    LoadSceneAtFrameEnd(std::move(next), std::move(build));
    if (!inFrame_) SwapScenes();
    return coming;
}

void Application::LoadSceneAtFrameEnd(std::unique_ptr<Scene> next, SceneBuilder build)
{
    // A later request wins over a load still building behind the running scene.
    if (auto* catalog = findSystem<SceneCatalog>()) catalog->CancelLoad();
    DiscardScene(std::move(nextScene_));   // an earlier request of this frame, perhaps a built load
    nextScene_ = std::move(next);
    nextBuild_ = std::move(build);
}

void Application::DiscardScene(std::unique_ptr<Scene> scene)
{
    if (!scene) return;
    discarded_.push_back(std::move(scene));
    if (!inFrame_) FreeDiscarded();
}

void Application::FreeDiscarded()
{
    while (!discarded_.empty()) {
        std::unique_ptr<Scene> going = std::move(discarded_.back());
        discarded_.pop_back();
        DropOwnedBy(going.get());   // first: they point into it
        going.reset();
    }
}

void Application::DropOwnedBy(const Scene* owner)
{
    tasks_.DropOwnedBy(owner);
    tweens_.DropOwnedBy(owner);
    invokes_.DropOwnedBy(owner);
}

void Application::SwapScenes()
{
    // A quit hook or a builder may ask for yet another scene; that one follows at once.
    bool wasInFrame = std::exchange(inFrame_, true);
    while (nextScene_ && !quit_) {
        std::unique_ptr<Scene> next = std::move(nextScene_);
        SceneBuilder build = std::move(nextBuild_);
        nextBuild_ = nullptr;
        scene_->Quit();
        // What the old scene's objects had pending must not run on them once they are gone;
        // what a scene loading behind it has started stays with that scene.
        DropOwnedBy(scene_.get());
        DropOwnedBy(nullptr);
        systems_.Each([](System& system) { system.SceneUnloaded(); });
        scene_ = std::move(next);
        systems_.SetScene(*scene_);
        Scene::BuildScope scope(*scene_);
        if (build) build(*scene_);
    }
    DiscardScene(std::move(nextScene_));   // asked for after a quit
    inFrame_ = wasInFrame;
    if (!inFrame_) FreeDiscarded();
}

void Application::Frame(double seconds)
{
    inFrame_ = true;
    Time::BeginFrame(seconds);
    systems_.Each([](System& system) { system.BeginFrame(); });
    Scene& s = *scene_;

    // Game time is capped per frame, so the fixed steps cover exactly the game time that passed.
    fixedAccumulator_ += Time::deltaTimeAsDouble();
    const double step = Time::fixedDeltaTimeAsDouble();
    double fixedNow = Time::fixedTime();
    while (fixedAccumulator_ + kSlack >= step) {
        fixedAccumulator_ -= step;
        fixedNow += step;
        Time::SetInFixedStep(true, fixedNow);
        s.RunFixedUpdate();
        systems_.Each([step](System& system) { system.FixedStep(float(step)); });
        Time::SetInFixedStep(false, fixedNow);
    }

    s.RunUpdate();
    tasks_.Tick();
    invokes_.Tick();
    tweens_.Tick(Time::deltaTime());
    systems_.Each([](System& system) { system.AfterUpdate(); });
    s.RunLateUpdate();
    systems_.Each([](System& system) { system.LateFrame(); });
    inFrame_ = false;
    if (nextScene_) SwapScenes();
    if (!discarded_.empty()) FreeDiscarded();
    Time::EndFrame();
}

double Application::fastForwardFrameSeconds() { return Time::fixedDeltaTimeAsDouble(); }

void Application::RunFrames(int count, double seconds)
{
    for (int i = 0; i < count && !quit_; ++i) Frame(seconds);
}

void Application::RunFor(double gameSeconds, double frameSeconds)
{
    double end = Time::timeAsDouble() + gameSeconds;
    // Guard against a frozen clock: with time scale 0 no game time passes.
    if (Time::timeScale() <= 0) return;
    while (Time::timeAsDouble() + kSlack < end && !quit_) Frame(frameSeconds);
}

void Application::Quit()
{
    if (quit_) return;
    quit_ = true;
    systems_.BeginQuit();
    DiscardScene(std::move(nextScene_));
    nextBuild_ = nullptr;
    // A half-built scene goes first, while every system still runs.
    if (auto* catalog = findSystem<SceneCatalog>()) catalog->CancelLoad();
    scene_->Quit();
    systems_.Each([](System& system) { system.Shutdown(); });
}

}  // namespace engine
