/*
 * Checks that a box collider's world box and its axis-aligned bounds take in both the parent's
 * scale and the object's own turn.
 */
#include "engine/physics/BoxCollider.h"

#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using BoxVolumes = testing_support::SceneFixture;

TEST_F(BoxVolumes, WorldBoxAndBoundsFollowTheScaledTurnedTransform)
{
    GameObject& shelf = scene().CreateObject("Shelf");
    shelf.transform().SetPosition({10, 0, 0});
    shelf.transform().SetLocalScale({2, 1, 1});
    GameObject& plank = scene().CreateObject("Plank", &shelf);
    plank.transform().SetLocalEulerAngles({0, 90, 0});
    auto& box = plank.AddComponent<BoxCollider>();
    box.size = {6, 1, 1};
    box.center = {0, 0.5f, 0};

    // Turned a quarter about y, the plank's own z lies along the parent's doubled x.
    OrientedBox world = box.worldBox();
    EXPECT_NEAR(world.center.y, 0.5f, 1e-4f);
    Vec3 along = world.rotation * Vec3(1, 0, 0);
    EXPECT_NEAR(std::abs(along.z), 1, 1e-4f);
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    // The side of 1 lies along the doubled x and grows to 2, a half extent of 1. The side of 6 now
    // lies along z, which the parent doesn't scale, so its half stays 3.
    EXPECT_NEAR(b.extents.x, 0.5f * 1 * 2, 1e-3f);
    EXPECT_NEAR(b.extents.z, 0.5f * 6, 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);
}

}  // namespace
