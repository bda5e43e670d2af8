#pragma once
#include <functional>
#include <vector>

namespace engine {

class Scene;

// Delayed calls on game time, run in the routine step of the frame they fall due,
// in the order they fall due (ties in the order they were asked for). Each belongs to
// the scene of the component that asked for it and goes with that scene.
class InvokeQueue {
public:
    // The running application's queue; a nested one (a test's) stands in while it lives.
    InvokeQueue();
    ~InvokeQueue();
    InvokeQueue(const InvokeQueue&) = delete;
    InvokeQueue& operator=(const InvokeQueue&) = delete;
    static InvokeQueue& current();

    void Add(std::function<void()> call, float seconds, Scene* owner = nullptr);
    void Tick();
    void Clear() { pending_.clear(); }
    // Drops the calls that belong to `owner` (null: those of the running scene). Never
    // called while this queue runs its calls.
    void DropOwnedBy(const Scene* owner);
    size_t size() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        long order;
        std::function<void()> call;
        Scene* owner;
    };
    std::vector<Pending> pending_;
    long nextOrder_ = 0;
    InvokeQueue* previous_;
};

}  // namespace engine
