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
    Application::current().system<SceneCatalog>().pending_ = name;
    return true;
}

void SceneCatalog::LateFrame()
{
    if (pending_.empty()) return;
    std::string name = std::move(pending_);
    pending_.clear();
    Application& app = Application::current();
    auto next = std::make_unique<Scene>(name);
    Scene& built = *next;
    // The build stays open across the swap: the new components wake only once the old
    // scene has quit and is gone.
    Scene::BuildScope build(built);
    Build(name, built);
    app.LoadScene(std::move(next));
}

}  // namespace engine
