/*
 * Steps a material scroller for one frame per table row and checks how far the texture offset has
 * moved.
 */
#include "game/area/MaterialTiling.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class MaterialTilingTest : public testing_support::SceneFixture {};

TEST_F(MaterialTilingTest, ScrollsBySpeedTimesFrameAndWrapsPastOneHundred)
{
    struct Case {
        engine::Vec2 start, dir;
        float speed;   // over a 0.02 s frame
        engine::Vec2 after;
    };
    // In the first row k = 10 × 0.02 = 0.2, so a dir of (1, 0.5) adds (0.2, 0.1). In the third k
    // would be 10 but is held to 1, so x goes from 5 to 5 + 2.
    const Case cases[] = {
        {{0, 0}, {1, 0.5f}, 10, {0.2f, 0.1f}},
        {{99.9f, 0}, {1, 0}, 25, {0, 0}},          // k = 0.5: 100.4, then back to zero
        {{5, 5}, {2, 0}, 500, {7, 5}},             // k is at most 1 per frame
        {{-200, 0}, {-1, 0}, 50, {-201, 0}},       // only going past +100 wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto mat = std::make_shared<engine::Material>();
        mat->mainTextureOffset = c.start;
        auto& tiling = scene().CreateObject("Belt").AddComponent<EnvironmentObjects::MaterialTiling>();
        tiling.mat = mat;
        tiling.dir = c.dir;
        tiling.speed = c.speed;
        StepFrames(1);
        EXPECT_NEAR(mat->mainTextureOffset.x, c.after.x, 1e-4f);
        EXPECT_NEAR(mat->mainTextureOffset.y, c.after.y, 1e-4f);
        // The object stays in the scene, so its component is switched off before the next row
        // steps another frame.
        tiling.SetEnabled(false);
    }
}

}  // namespace
