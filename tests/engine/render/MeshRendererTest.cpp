/*
 * Checks that asking a renderer for its own material makes a private copy of the shared one, so
 * that changes to one car don't repaint another. Two renderers start on one material, and the
 * first then edits its copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using MeshRendererTest = testing_support::SceneFixture;

TEST_F(MeshRendererTest, OwnMaterialIsACopyThatLeavesOthersAlone)
{
    auto carPaint = std::make_shared<Material>();
    carPaint->name = "CarPaint";
    carPaint->SetFloat("_Float", -1);
    auto& first = scene().CreateObject("Car1").AddComponent<MeshRenderer>();
    auto& second = scene().CreateObject("Car2").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(carPaint);
    second.SetSharedMaterial(carPaint);

    Material& own = first.material();
    own.SetFloat("_Float", 10);
    own.mainTextureOffset = {0.5f, 0};
    own.color = {1, 0, 0, 1};

    // From the first material() call on, sharedMaterial() returns the copy too, while the second
    // renderer still holds the original.
    EXPECT_EQ(&first.material(), &own);   // made once, then kept
    EXPECT_EQ(first.sharedMaterial().get(), &own);
    EXPECT_EQ(own.name, "CarPaint (Instance)");
    EXPECT_EQ(second.sharedMaterial(), carPaint);
    EXPECT_EQ(carPaint->GetFloat("_Float"), -1.0f);
    EXPECT_EQ(carPaint->mainTextureOffset, Vec2(0, 0));
    EXPECT_EQ(carPaint->color, Vec4(1));
    EXPECT_EQ(own.GetFloat("_Unknown"), 0.0f);

    // Handing it a shared material again drops the copy.
    first.SetSharedMaterial(carPaint);
    // Has to come before the next line, where material() makes a fresh copy. That copy reads -1
    // from the original, not the 10 set on the dropped one.
    EXPECT_FALSE(first.hasOwnMaterial());
    EXPECT_EQ(first.material().GetFloat("_Float"), -1.0f);
}

}  // namespace
