#include "game/scene/kit/Models.h"

#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/model/ModelLibrary.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace {

// Every model the game draws is in the shipped folder, reads cleanly and has the parts
// the game moves or swaps by name; each stays low-poly enough for a software renderer,
// the many-copied ones (a customer queue, a wall of panels, rows of roller beds) most.
TEST(Models, EveryShippedModelLoadsWithThePartsTheGameUses)
{
    const std::map<std::string, size_t> budgets = {
        {"worker", 330}, {"customer", 260}, {"customer_cap", 260}, {"conveyor", 100}, {"wall_panel", 60}, {"floor_tile", 2},
        {"station_console", 60}, {"fence", 90},
    };
    constexpr size_t kBudget = 500;
    const std::map<std::string, std::vector<std::string>> parts = {
        {"worker", {"Head", "ArmL", "ArmR", "LegL", "LegR"}},
        {"customer", {"Head", "ArmL", "ArmR", "LegL", "LegR"}},
        {"car_rust_hatch", {"Chassis", "Shell"}},
        {"car_city_coupe", {"Chassis", "Shell"}},
        {"car_family_van", {"Chassis", "Shell"}},
        {"car_sport_gt", {"Chassis", "Shell", "Wheel0", "Wheel1", "Wheel2", "Wheel3"}},
        {"grinder_0", {"TeethA", "TeethB"}},
        {"grinder_3", {"TeethA", "TeethB"}},
        {"conveyor", {"Roller0", "Roller1", "Roller2", "Roller3"}},
    };
    std::string fault;
    ASSERT_TRUE(engine::ModelLibrary::Load(Scenes::DefaultAssetDir() + "/models", Scenes::Models::Names(), fault)) << fault;
    for (const std::string& name : Scenes::Models::Names()) {
        const engine::Model* model = engine::ModelLibrary::Find(name);
        ASSERT_NE(model, nullptr) << name;
        size_t triangles = 0;
        for (const engine::ModelNode& node : model->nodes)
            if (node.mesh >= 0) triangles += model->meshes[size_t(node.mesh)].vertices.size() / 3;
        EXPECT_GT(triangles, 0u) << name;
        auto budget = budgets.find(name);
        EXPECT_LE(triangles, budget == budgets.end() ? kBudget : budget->second) << name;
        auto wanted = parts.find(name);
        if (wanted == parts.end()) continue;
        for (const std::string& part : wanted->second) EXPECT_GE(model->FindNode(part), 0) << name << " has no part " << part;
    }
    engine::ModelLibrary::Clear();
}

// Their ambient occlusion is baked in: a station's console is darker at its foot, where
// the floor hides half the sky, than at its top.
TEST(Models, AConsoleIsDarkerAtItsFootThanAtItsTop)
{
    std::string fault;
    ASSERT_TRUE(engine::ModelLibrary::Load(Scenes::DefaultAssetDir() + "/models", {"station_console"}, fault)) << fault;
    const engine::Model* console = engine::ModelLibrary::Find("station_console");
    ASSERT_NE(console, nullptr);
    float foot = 0, top = 0;
    int feet = 0, tops = 0;
    for (const engine::ModelMesh& mesh : console->meshes)
        for (const engine::ModelVertex& v : mesh.vertices) {
            // The body's sides: the one unpainted part that reaches from the floor to the top.
            if (v.color.a > 0 || std::fabs(v.normal.y) > 0.1f) continue;
            if (v.position.y < mesh.boundsMin.y + 0.02f) foot += v.color.r, ++feet;
            if (v.position.y > mesh.boundsMin.y + 0.98f) top += v.color.r, ++tops;
        }
    ASSERT_GT(feet, 0);
    ASSERT_GT(tops, 0);
    EXPECT_LT(foot / float(feet), 0.85f * top / float(tops));
    engine::ModelLibrary::Clear();
}

}  // namespace
