#include "engine/loop/SceneCatalog.h"

#include <map>
#include <memory>

#include "engine/loop/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::map<std::string, SceneCatalog::Builder>& Builders()
{
    static std::map<std::string, SceneCatalog::Builder> builders;
    return builders;
}
}  // namespace

void SceneCatalog::Register(const std::string& name, Builder build) { Builders()[name] = std::move(build); }
bool SceneCatalog::Has(const std::string& name) { return Builders().count(name) > 0; }
void SceneCatalog::Clear() { Builders().clear(); }

std::vector<std::string> SceneCatalog::Names()
{
    std::vector<std::string> names;
    for (auto& [name, build] : Builders()) names.push_back(name);
    return names;
}

bool SceneCatalog::Build(const std::string& name, Scene& scene)
{
    auto it = Builders().find(name);
    if (it == Builders().end()) return false;
    Scene::BuildScope build(scene);
    scene.name = name;
    it->second(scene);
    return true;
}

bool SceneCatalog::Load(const std::string& name)
{
    if (!Has(name)) return false;
    Application::current().LoadSceneAtFrameEnd(std::make_unique<Scene>(name), [name](Scene& scene) { Build(name, scene); });
    return true;
}

}  // namespace engine
