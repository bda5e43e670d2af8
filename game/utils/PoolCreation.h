#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Prefab;
}

namespace PellanUtils::Pooling {

// Makes the copies a pool hands out.
class PoolCreation : public engine::Component {
public:
    static inline engine::GameObject* _currObj = nullptr;   // the copy made last

    // Appends `c` inactive copies of `b` to `l`, each under the scene's pool holder
    // (a root when there is none) at the template's world placement. A copy's
    // components wake when it is first handed out, not when it is made.
    static void LetsCreate(std::vector<engine::GameObject*>& l, const engine::Prefab& b, int c);
};

}  // namespace PellanUtils::Pooling
