#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Image;
class SceneLoad;
class Text;
}  // namespace engine

namespace General {

// The only logic of the loading screen: builds the game scene behind it, a few steps a
// frame, filling the bar with the load's progress, until the game scene replaces it.
// A load that fails is logged and shown on the screen; a headless run then quits with
// a failure status rather than wait for ever.
class LoadingScene : public engine::Component {
public:
    engine::Image* loadingBar = nullptr;   // horizontal fill
    engine::Text* statusText = nullptr;    // says what went wrong, if anything
    std::string sceneName = "GameScene2";  // what the loader loads

    // Set by a run with no one to read the screen.
    static inline bool exitOnFailure = false;
    static constexpr int kFailureStatus = 4;   // the application's status for a scene that failed to load

    void StartTheLoader();
    // The bar for a load progress: the load is ready to swap at 0.9.
    static float BarFill(float progress);
    bool hasFailed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

protected:
    // The loading screen opens straight onto the load.
    void Start() override { StartTheLoader(); }

private:
    engine::Task LoadAsyncScene(std::string name);
    void Fail(const std::string& why);

    std::shared_ptr<engine::SceneLoad> load_;
    std::string failure_;
};

}  // namespace General
