#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/InvokeQueue.h"
#include "engine/scene/Scene.h"
#include "engine/systems/Systems.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// The running game: one scene, the frame loop and the engine systems. Exactly one
// exists at a time (tests make their own); everything reaches it through current().
//
// One frame, in order: systems at the start of the frame (input is sampled there);
// fixed steps (components' fixed step, then each system's, which is where physics
// steps and trigger contact is delivered); the frame step; due routines, delayed
// calls, tweens; systems after the frame step; the late step; systems at the end of
// the frame; a scene swap asked for during the frame. Components that went live since
// the last step get their Start before each of the component steps.
//
// The end, in order. Quit: a stepped load under way is cancelled and its half-built
// scene freed (it never woke: destructors only; asked during a frame, at that frame's
// end); the running scene hears the quit and every component is switched off; every
// system shuts down, in the order they were made. Then the destructor: the running
// scene is freed while every system still lives, so its components may reach them from
// their destructors; the routines, delayed calls and tweens left are dropped; the
// systems are freed, last made first, and from then on a system lookup finds only those
// not yet freed.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();
    static bool exists();

    using SceneBuilder = std::function<void(Scene&)>;

    Scene& scene() { return *scene_; }
    // Replaces the running scene by `next`, then builds it with `build` (if given). The
    // old scene hears the quit first; its routines, tweens and delayed calls are dropped
    // (those of a scene still loading behind it stay) and every system is told before
    // anything of the next scene is built, so what the builder starts stays. Asked during
    // a frame (from a frame step, a routine, a tween or a trigger hook) the swap waits for
    // the end of that frame, so no scene is freed while it is being walked; between frames
    // it happens at once. Returns the next scene.
    Scene& LoadScene(std::unique_ptr<Scene> next, SceneBuilder build = {});
    // The same swap, always at the end of a frame: this one, or the next one when asked
    // between frames. A later request in the same frame replaces an earlier one, and any
    // request cancels a stepped load still under way (SceneCatalog::LoadAsync).
    void LoadSceneAtFrameEnd(std::unique_ptr<Scene> next, SceneBuilder build = {});
    // Frees a scene that never ran (a stepped load that failed or was cancelled) with
    // every routine, tween and delayed call it owns; during a frame at its end, so
    // nothing is freed while it is being walked.
    void DiscardScene(std::unique_ptr<Scene> scene);

    // Runs one frame of `seconds` real time (scaled by the time scale for game time).
    void Frame(double seconds);
    // The headless driver: `count` frames of `seconds` each.
    void RunFrames(int count, double seconds = 0.02);
    // Frames of `frameSeconds` until `gameSeconds` more of game time have passed.
    void RunFor(double gameSeconds, double frameSeconds = 0.02);

    // Ends the game as a player quitting would: quit hooks, every component switched
    // off, systems shut down (the store writes its last batch). Safe to call twice.
    void Quit();
    bool hasQuit() const { return quit_; }
    // Asked by the game (or a window close); the app's loop ends after this frame. A
    // non-zero status (a failure) stays even if a later request asks for 0.
    void RequestQuit(int status = 0)
    {
        quitRequested_ = true;
        if (status != 0) exitStatus_ = status;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitStatus() const { return exitStatus_; }
    // Asked by the game while it simulates time in bulk (a catch-up): the loop should
    // run frames of fastForwardFrameSeconds() back to back, unpaced, and draw only now
    // and then so a progress bar still moves. Headless and windowed alike, so a catch-up
    // plays the same frames wherever it runs.
    void SetFastForward(bool on) { fastForward_ = on; }
    bool fastForward() const { return fastForward_; }
    // One fixed step: the physics and the crowd step at it anyway, and what runs every
    // frame (movement, routines, tweens) is worked out a third as often as at 150 frames
    // a second, for the same game.
    static double fastForwardFrameSeconds();

    TaskScheduler& tasks() { return tasks_; }
    TweenRunner& tweens() { return tweens_; }
    InvokeQueue& invokes() { return invokes_; }

    // The engine system of type T, made on first use; systems step in their stated order.
    template <class T> T& system() { return systems_.get<T>(); }
    template <class T> T* findSystem() { return systems_.find<T>(); }
    Systems& systems() { return systems_; }

private:
    void SwapScenes();
    void FreeDiscarded();
    // Routines, delayed calls and tweens that belong to `owner` (null: the running scene's).
    void DropOwnedBy(const Scene* owner);

    TaskScheduler tasks_;
    TweenRunner tweens_;
    InvokeQueue invokes_;
    Systems systems_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> nextScene_;
    std::vector<std::unique_ptr<Scene>> discarded_;
    SceneBuilder nextBuild_;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    bool fastForward_ = false;
    Application* previous_;
};

}  // namespace engine
