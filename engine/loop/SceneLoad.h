#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A scene being built behind the running one, a few steps each frame, the way a
// background load works: its progress runs from 0 to 0.9 while it builds and reads 1
// once it has replaced the running scene. Each step runs as the new scene's own, so the
// routines, tweens and delayed calls it starts belong to that scene: they run from then
// on and survive its swap. A step that throws ends the load as failed, with the fault
// kept; a later scene request or a quit cancels it. Either way the half-built scene is
// thrown away without waking anything, with all it started.
class SceneLoad {
public:
    using Step = std::function<void(Scene&)>;

    SceneLoad(std::string name, std::vector<Step> steps);
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    const std::string& sceneName() const { return name_; }
    float progress() const;
    // The new scene is the running one.
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    // Given up for a later scene request or a quit; it will never be done.
    bool cancelled() const { return cancelled_; }
    // What went wrong, naming the step; empty while the load goes well.
    const std::string& error() const { return error_; }
    // Every step has run and the scene waits for its swap.
    bool isBuilt() const { return scene_ && next_ >= steps_.size(); }

    // Runs steps until `budgetSeconds` of real time have gone (always at least one).
    void Advance(double budgetSeconds);
    // Hands over the built scene, its build still open: the caller swaps it in, then
    // closes the build so its components wake in the running scene.
    std::unique_ptr<Scene> TakeScene();
    void MarkDone() { done_ = true; }
    // Stops a load that has not been swapped in and throws its half-built scene away (one
    // already handed to its swap goes with the request that replaces that swap).
    void Cancel();

private:
    void Discard();

    std::string name_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::unique_ptr<Scene> scene_;
    std::string error_;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
