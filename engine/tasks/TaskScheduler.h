#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// Keeps every live routine and resumes the waiting ones in the frame's routine step.
// Each routine belongs to the scene that owned what started it (OwningScene) and is
// resumed as that scene's; routines still waiting when their scene or the game ends are
// destroyed with it.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    static TaskScheduler& current();

    // Resumes every routine whose wait is over; waits that begin during this step are
    // looked at in the next frame's step.
    void Tick();
    void DestroyAll();
    // Destroys the routines that belong to `owner` (null: those of the running scene),
    // without resuming them. Never called while this scheduler resumes routines.
    void DropOwnedBy(const Scene* owner);
    size_t liveCount() const { return live_.size(); }
    size_t waitingCount() const { return waiting_.size(); }

    enum class Clock { Game, Unscaled };
    void WaitUntilTime(std::coroutine_handle<> h, double due, Clock clock);
    void WaitForFrame(std::coroutine_handle<> h, int frame);
    // A condition that throws resumes its routine at once with the fault in `failure`,
    // for the routine to rethrow: the frame goes on.
    void WaitUntil(std::coroutine_handle<> h, std::function<bool()> condition, std::exception_ptr& failure);

    void Adopt(std::coroutine_handle<> h);
    void Release(std::coroutine_handle<> h) { live_.erase(h.address()); }

private:
    struct Wait {
        std::coroutine_handle<> handle;
        enum Kind { Time, Frame, Condition } kind;
        Clock clock;
        double due;
        int frame;
        std::function<bool()> condition;
        std::exception_ptr* failure = nullptr;
        Scene* owner = nullptr;
    };
    bool Due(const Wait& w) const;

    std::vector<Wait> waiting_;
    std::vector<Wait> spare_;   // an empty list with room, for the next frame's look
    std::unordered_map<void*, Scene*> live_;   // each frame's owner
    TaskScheduler* previous_;
};

}  // namespace engine
