#pragma once

namespace engine {

class Scene;

// Which scene owns what starts right now (routines, tweens, delayed calls), so a scene
// that goes away takes exactly its own with it and leaves the others running. Null means
// the running scene, whichever that is: its hooks run with no owner set. A stepped load
// sets the scene it builds while one of its steps runs, and the routine, tween or call
// being run sets its own, so whatever they start in turn belongs where they do.
class OwningScene {
public:
    static Scene* now() { return now_; }

    class Scope {
    public:
        explicit Scope(Scene* owner) : previous_(now_) { now_ = owner; }
        ~Scope() { now_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Scene* previous_;
    };

private:
    static inline Scene* now_ = nullptr;
};

}  // namespace engine
