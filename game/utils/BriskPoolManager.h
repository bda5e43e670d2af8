#pragma once
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}

namespace PellanUtils::Pooling {

class MonoPools;

// The one pool manager: builds live pools from definitions and lends their objects out.
// Callers name a pool by passing any definition with its name.
class BriskPoolManager {
public:
    static inline bool hasPool = false;   // result of the last lookup

    MonoPools* _currentPool = nullptr;    // found by the last successful lookup
    std::vector<std::unique_ptr<MonoPools>> _pools;   // live pools, in creation order
    engine::GameObject* _go = nullptr;    // handed out last

    // The manager, made on first use.
    static BriskPoolManager& PoolInit();
    // Drops every live pool (the pool holder ends, test teardown); returns still pending
    // are dropped with them.
    static void Reset();

    void Create(const MonoPools& a);
    MonoPools* GetPool(const MonoPools& pool);
    // One active object of the pool named like `pool`, growing it by one when it is
    // empty; nothing (and an error line) when there is no such pool.
    engine::GameObject* GetObject(const MonoPools& pool);
    // After `_countDown` seconds of game time, puts `_object` back: local position zero,
    // into the list, switched off. An object sent to an unknown pool is switched off
    // all the same, so it is never left active and lost.
    void ReturnObjectToPool(const MonoPools& _pool, engine::GameObject* _object, float _countDown);

private:
    bool FindPool(const MonoPools& pool);
    engine::Task TakeBack(MonoPools* pool, engine::GameObject* object, float countDown);

    int generation_ = 0;   // bumped by Reset, so a pending return of a dropped pool does nothing
};

}  // namespace PellanUtils::Pooling
