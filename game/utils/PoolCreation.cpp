#include "game/utils/PoolCreation.h"

#include "engine/loop/Application.h"
#include "engine/scene/Prefab.h"
#include "game/utils/BriskPoolMono.h"

namespace PellanUtils::Pooling {

void PoolCreation::LetsCreate(std::vector<engine::GameObject*>& l, const engine::Prefab& b, int c)
{
    engine::Scene& scene = engine::Application::current().scene();
    for (int i = 0; i < c; ++i) {
        auto* holder = scene.FindObjectOfType<BriskPoolMono>(true);
        // Switched off before the build closes, so the copy's hooks wait for its first use.
        engine::Scene::BuildScope build(scene);
        engine::GameObject& copy = b.Instantiate(scene);
        if (holder) copy.SetParent(&holder->gameObject(), true);
        _currObj = &copy;
        l.push_back(&copy);
        copy.SetActive(false);
    }
}

}  // namespace PellanUtils::Pooling
