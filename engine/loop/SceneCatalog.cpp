#include "engine/loop/SceneCatalog.h"

#include <map>
#include <memory>

#include "engine/loop/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::map<std::string, SceneCatalog::StepsBuilder>& Builders()
{
    static std::map<std::string, SceneCatalog::StepsBuilder> builders;
    return builders;
}
}  // namespace

void SceneCatalog::Register(const std::string& name, Builder build)
{
    Builders()[name] = [build = std::move(build)] { return std::vector<SceneLoad::Step>{build}; };
}
void SceneCatalog::RegisterSteps(const std::string& name, StepsBuilder steps) { Builders()[name] = std::move(steps); }
bool SceneCatalog::Has(const std::string& name) { return Builders().count(name) > 0; }
void SceneCatalog::Clear() { Builders().clear(); }

std::vector<std::string> SceneCatalog::Names()
{
    std::vector<std::string> names;
    for (auto& [name, build] : Builders()) names.push_back(name);
    return names;
}

std::vector<SceneLoad::Step> SceneCatalog::StepsOf(const std::string& name)
{
    auto it = Builders().find(name);
    return it == Builders().end() ? std::vector<SceneLoad::Step>{} : it->second();
}

bool SceneCatalog::Build(const std::string& name, Scene& scene)
{
    if (!Has(name)) return false;
    Scene::BuildScope build(scene);
    scene.name = name;
    for (const SceneLoad::Step& step : StepsOf(name)) step(scene);
    return true;
}

bool SceneCatalog::Load(const std::string& name)
{
    if (!Has(name)) return false;
    Application::current().LoadSceneAtFrameEnd(std::make_unique<Scene>(name), [name](Scene& scene) { Build(name, scene); });
    return true;
}

std::shared_ptr<SceneLoad> SceneCatalog::LoadAsync(const std::string& name)
{
    if (!Has(name)) return nullptr;
    SceneCatalog& catalog = Application::current().system<SceneCatalog>();
    catalog.CancelLoad();
    auto load = std::make_shared<SceneLoad>(name, StepsOf(name));
    catalog.loading_ = load;
    return load;
}

void SceneCatalog::CancelLoad()
{
    if (std::shared_ptr<SceneLoad> load = std::move(loading_)) load->Cancel();
}

void SceneCatalog::AfterUpdate()
{
    if (!loading_) return;
    if (!loading_->isBuilt()) loading_->Advance(loadBudgetSeconds);
    if (loading_->failed()) {
        loading_.reset();   // the one who asked keeps the fault
        return;
    }
    if (!loading_->isBuilt()) return;
    // Out of reach of the cancel that its own swap request makes, then back in reach until
    // the swap: a later request in this frame still cancels it.
    std::shared_ptr<SceneLoad> load = std::move(loading_);
    // The swap closes the build held open since the load began, inside the swap's own
    // build, so its components wake once the old scene is gone.
    Application::current().LoadSceneAtFrameEnd(load->TakeScene(), [this, load](Scene& scene) {
        scene.EndBuild();
        load->MarkDone();
        if (loading_ == load) loading_.reset();
    });
    loading_ = std::move(load);
}

}  // namespace engine
