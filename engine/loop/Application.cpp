#include "engine/loop/Application.h"

#include <cassert>

#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"

namespace engine {

namespace {
Application* active = nullptr;
// A long hitch must not make the fixed steps spiral: at most this much game time of
// fixed steps per frame.
constexpr double kMaxFixedPerFrame = 0.3333;
constexpr double kSlack = 1e-7;
}  // namespace

Application::Application() : scene_(std::make_unique<Scene>()), previous_(active)
{
    Time::Reset();
    Screen::Reset();
    active = this;
}

Application::~Application()
{
    Quit();
    // The scene goes first: its components may still reach the systems as they go.
    scene_.reset();
    tweens_.Clear();
    invokes_.Clear();
    tasks_.DestroyAll();
    systems_.clear();
    systemIndex_.clear();
    active = previous_;
}

Application& Application::current()
{
    assert(active && "No engine::Application: create one before building a scene");
    return *active;
}

bool Application::exists() { return active != nullptr; }

Scene& Application::LoadScene(std::unique_ptr<Scene> next)
{
    scene_->Quit();
    // What the old scene's objects had pending must not run on them once they are gone.
    tasks_.DestroyAll();
    tweens_.Clear();
    invokes_.Clear();
    scene_ = std::move(next);
    return *scene_;
}

void Application::Frame(double seconds)
{
    Time::BeginFrame(seconds);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    Scene& s = *scene_;
    s.RunStarts();

    fixedAccumulator_ += std::min(Time::deltaTimeAsDouble(), kMaxFixedPerFrame);
    const double step = Time::fixedDeltaTimeAsDouble();
    double fixedNow = Time::fixedTime();
    while (fixedAccumulator_ + kSlack >= step) {
        fixedAccumulator_ -= step;
        fixedNow += step;
        Time::SetInFixedStep(true, fixedNow);
        s.RunFixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(float(step));
        Time::SetInFixedStep(false, fixedNow);
    }

    s.RunStarts();
    s.RunUpdate();
    tasks_.Tick();
    invokes_.Tick();
    tweens_.Tick(Time::deltaTime());
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    s.RunLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
    Time::EndFrame();
}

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
    scene_->Quit();
    for (auto& s : systems_) s->Shutdown();
}

}  // namespace engine
