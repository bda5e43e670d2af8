#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/System.h"

namespace engine {

class Scene;

// The scenes the game can run, by name: each is a function that builds one into an
// empty scene. Load swaps the running scene at the end of the frame, so the component
// that asked is not destroyed under its own feet, and the old scene has quit (and
// saved) before the new one's components wake.
class SceneCatalog : public System {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Forgets every scene (test teardown).
    static void Clear();

    // Builds `name` into `scene` now, naming it. False when no such scene is known.
    static bool Build(const std::string& name, Scene& scene);
    // Replaces the running scene by a fresh build of `name` at the end of this frame.
    // False when no such scene is known.
    static bool Load(const std::string& name);

    void LateFrame() override;

private:
    std::string pending_;
};

}  // namespace engine
