#pragma once
#include <functional>
#include <vector>

namespace engine {

// Delayed calls on game time, run in the routine step of the frame they fall due,
// in the order they fall due (ties in the order they were asked for).
class InvokeQueue {
public:
    void Add(std::function<void()> call, float seconds);
    void Tick();
    void Clear() { pending_.clear(); }
    size_t size() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        long order;
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
    long nextOrder_ = 0;
};

}  // namespace engine
