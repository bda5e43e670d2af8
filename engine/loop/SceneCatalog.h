#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// The scenes the game can run, by name: each is a function that builds one into an
// empty scene. Load swaps the running scene at the end of the frame, so the component
// that asked is not destroyed under its own feet, and the old scene has quit (and
// saved) before the new one is built.
class SceneCatalog {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Forgets every scene (test teardown).
    static void Clear();

    // Builds `name` into `scene` now, naming it. False when no such scene is known.
    static bool Build(const std::string& name, Scene& scene);
    // Replaces the running scene by a fresh build of `name` at the end of this frame (of
    // the next one, between frames). False when no such scene is known.
    static bool Load(const std::string& name);
};

}  // namespace engine
