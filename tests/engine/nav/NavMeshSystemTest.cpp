/*
 * Builds one scene with a floor and six objects spaced round it, then asks the navigation mesh
 * under which of them the ground is gone. One table drives both halves: each row carries the
 * function that makes its object and the answer expected for it.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/NavScene.h"

using engine::GameObject;
using engine::Vec3;

using NavSystem = nav_test::NavScene;

namespace {

engine::BoxCollider& Crate(GameObject& o)
{
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = {2, 2, 2};
    return box;
}

}  // namespace

TEST_F(NavSystem, StaticSolidCollidersBlockTheFloorAndNothingElseDoes)
{
    // The floor's size comes from its collider: the surface's own box is left at 1 x 1.
    auto& floor = scene().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    // The box is 1 thick with its center at y = -0.5, so its top lies at 0, the height of the
    // probes below.
    floor.AddComponent<engine::BoxCollider>().size = {30, 1, 30};
    floor.AddComponent<engine::NavMeshSurface>();

    struct Case {
        const char* name;
        Vec3 at;
        void (*make)(GameObject&);
        bool blocks;
    };
    const Case cases[] = {
        {"static box", {6, 1, 6}, [](GameObject& o) { Crate(o); }, true},
        {"static ball", {-6, 1, -6}, [](GameObject& o) { o.AddComponent<engine::SphereCollider>().radius = 1; }, true},
        {"trigger", {-6, 1, 6}, [](GameObject& o) { Crate(o).isTrigger = true; }, false},
        {"on a body", {6, 1, -6},
         [](GameObject& o) {
             Crate(o);
             o.AddComponent<engine::Rigidbody>().useGravity = false;
         },
         false},
        {"switched off", {0, 1, 9}, [](GameObject& o) { Crate(o).SetEnabled(false); }, false},
        {"on a layer left out", {0, 1, -9},
         [](GameObject& o) {
             Crate(o);
             o.layer = 5;
         },
         false},
    };
    // Clears bit 5 and keeps the others, so the mask shuts out the last row, the one put on layer
    // 5.
    nav().obstacleLayers = engine::Physics::AllLayers & ~(1 << 5);
    for (const Case& c : cases) {
        auto& o = scene().CreateObject(c.name);
        o.transform().SetPosition(c.at);
        c.make(o);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A crate covers 1 unit each way from the probe, so a reach of 0.5 can't get out from
        // under it: an empty result means blocked.
        EXPECT_EQ(!nav().NearestPoint({c.at.x, 0, c.at.z}, 0.5f), c.blocks);
    }
    EXPECT_TRUE(nav().NearestPoint({12, 0, -12}, 0.5f));   // well out on the collider's floor
}
