#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Advances every running tween once per frame, after the routines.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& current();

    Tween& Add(std::unique_ptr<Tween> tween);
    void Tick(float dt);
    // Kills every tween on this transform (without completing them); returns how many.
    int KillAll(const Transform& target, bool complete = false);
    void Clear() { tweens_.clear(); }
    size_t activeCount() const;

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenRunner* previous_;
};

}  // namespace engine
