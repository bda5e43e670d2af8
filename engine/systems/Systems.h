#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/systems/System.h"

namespace engine {

class Scene;

// The engine systems of the running game, each made on first use. The frame loop steps
// them in their stated order (System::Order), whatever order they were first asked
// for. Exactly one set is current at a time, the running application's; modules below
// the application loop reach their system through current().
class Systems {
public:
    Systems();
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    static Systems& current();
    static bool exists();

    // The system of type T, made on first use. Components ask for theirs many times a
    // frame, so the last answer is kept per type (for this set only: each one has its
    // own serial number).
    template <class T> T& get()
    {
        if (T* found = find<T>()) return *found;
        auto made = std::make_unique<T>();
        T& ref = *made;
        index_[typeid(T)] = made.get();
        Insert(std::move(made));
        return ref;
    }
    template <class T> T* find()
    {
        static Found<T> last;
        if (last.owner == serial_) return last.system;
        auto it = index_.find(typeid(T));
        if (it == index_.end()) return nullptr;
        last = {serial_, static_cast<T*>(it->second)};
        return last.system;
    }

    // The scene the systems serve: the application's running scene.
    Scene& scene() const;
    void SetScene(Scene& scene) { scene_ = &scene; }

    // Calls `hook` on each system in order. A system made by a hook joins this pass
    // when it steps later than the one that made it.
    template <class Hook> void Each(Hook hook)
    {
        for (size_t i = 0; i < ordered_.size(); ++i) {
            System* at = ordered_[i];
            hook(*at);
            while (ordered_[i] != at) ++i;   // systems made meanwhile that step earlier moved it along
        }
    }
    // Set as the game starts to quit: from then on the systems are shutting down, and a
    // module that would make one for later work (the store's writer) leaves it be.
    void BeginQuit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    // Frees every system, the last made first, each out of reach of lookups before it
    // goes, so no lookup answers with a system already freed.
    void Clear();

private:
    template <class T> struct Found {
        unsigned long owner = 0;
        T* system = nullptr;
    };
    void Insert(std::unique_ptr<System> made);

    std::vector<std::unique_ptr<System>> made_;   // in the order made
    std::vector<System*> ordered_;                 // in the order they step
    std::unordered_map<std::type_index, System*> index_;
    Scene* scene_ = nullptr;
    bool quitting_ = false;
    Systems* previous_;
    unsigned long serial_;
};

}  // namespace engine
