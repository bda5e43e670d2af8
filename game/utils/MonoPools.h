#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
}

namespace PellanUtils::Pooling {

// A pool definition as a designer authors it, and also the live pool the manager builds
// from one. Pools are found by `_name` alone (exact match).
class MonoPools {
public:
    MonoPools() = default;
    MonoPools(const MonoPools&) = delete;
    MonoPools& operator=(const MonoPools&) = delete;

    std::string _name = "NewPool";
    engine::Prefab _object;             // what the pool copies
    int _startCount = 0;                // copies made when the pool is created
    bool _autoDestruct = false;         // every object handed out returns by itself ...
    float _countDown = 0;               // ... after this many seconds
    std::vector<engine::GameObject*> _objectList;   // inactive copies ready to hand out
    int _activatedCount = 0;            // handed out and not yet back
    std::vector<engine::GameObject*> _returning;   // given back, waiting out their countdown

    // A live pool from a definition: its settings, an empty list, then _startCount
    // copies. The definition itself stays empty.
    static std::unique_ptr<MonoPools> LiveFrom(const MonoPools& a);
};

}  // namespace PellanUtils::Pooling
