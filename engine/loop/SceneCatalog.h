#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/SceneLoad.h"
#include "engine/systems/System.h"

namespace engine {

class Scene;

// The scenes the game can run, by name: each is a function that builds one into an
// empty scene. Load swaps the running scene at the end of the frame, so the component
// that asked is not destroyed under its own feet, and the old scene has quit (and
// saved) before the new one is built. A scene registered as steps can also be built a
// few steps a frame behind the running one (LoadAsync), so a loading screen shows real
// progress; the catalog's system drives that build.
class SceneCatalog : public System {
public:
    Order order() const override { return Order::Scenes; }
    using Builder = std::function<void(Scene&)>;
    // Makes the steps of one fresh build; each step runs inside the same open build.
    using StepsBuilder = std::function<std::vector<SceneLoad::Step>()>;
    // Real time a stepped load may take of each frame; it always runs one step, so 0
    // gives exactly one step a frame (tests).
    static inline double loadBudgetSeconds = 0.008;

    static void Register(const std::string& name, Builder build);
    static void RegisterSteps(const std::string& name, StepsBuilder steps);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Forgets every scene (test teardown).
    static void Clear();

    // Builds `name` into `scene` now, naming it. False when no such scene is known.
    static bool Build(const std::string& name, Scene& scene);
    // Replaces the running scene by a fresh build of `name` at the end of this frame (of
    // the next one, between frames). False when no such scene is known.
    static bool Load(const std::string& name);
    // Starts building `name` behind the running scene, some steps each frame; once
    // built it replaces the running scene at the end of that frame and its components
    // wake. Null when no such scene is known. The latest request wins: a later one (a
    // load of either kind, a direct scene swap) or a quit cancels a load under way.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);

    // Cancels the load under way, if any, throwing its half-built scene away.
    void CancelLoad();
    void AfterUpdate() override;

private:
    static std::vector<SceneLoad::Step> StepsOf(const std::string& name);
    std::shared_ptr<SceneLoad> loading_;
};

}  // namespace engine
