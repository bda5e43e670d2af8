#include "engine/render/gl/SceneRenderer.h"

#include <set>

#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"
#include "tests/window/WindowTestSupport.h"

using namespace engine;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

class SceneRendererTest : public testing_support::SceneFixture {
protected:
    Camera& LookingDownAt(Vec3 target, Vec3 from)
    {
        auto& o = scene().CreateObject("Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(from);
        o.transform().SetRotation(Math::LookRotation(target - from));
        auto& camera = o.AddComponent<Camera>();
        camera.backgroundColor = {0, 0, 1, 1};
        return camera;
    }
    MeshRenderer& Shape(MeshKind kind, Vec3 at, Vec3 size, Vec4 colour)
    {
        auto& o = scene().CreateObject("Shape");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(size);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = kind;
        auto m = std::make_shared<Material>();
        m->color = colour;
        r.SetSharedMaterial(m);
        return r;
    }
    // One frame of a one-part model drawn with `material`, seen from `from`.
    Screenshot DrawModel(Model model, std::shared_ptr<Material> material, Vec3 target, Vec3 from)
    {
        model.name = "test_model";
        model.nodes = {{"Part", -1, 0}};
        ModelLibrary::Add(model);
        Camera& camera = LookingDownAt(target, from);
        ModelLibrary::Instantiate(scene().CreateObject("Holder"), "test_model", std::move(material));
        StepFrames(1);
        SceneRenderer renderer;
        renderer.Render(camera, 200, 200);
        stats = renderer.stats();
        ModelLibrary::Clear();
        return Screenshot::Capture(200, 200);
    }
    SceneRenderer::Stats stats;
};

TEST_F(SceneRendererTest, DrawsEachShapeLitWhereTheCameraSeesItAndTheBackgroundElsewhere)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 10, -0.01f});
    Shape(MeshKind::Cube, {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    Shape(MeshKind::Sphere, {5, 0, 0}, {2, 2, 2}, {0, 1, 0, 1});
    StepFrames(1);
    SceneRenderer renderer;
    renderer.Render(camera, 320, 240);
    Screenshot shot = Screenshot::Capture(320, 240);

    Rgb centre = PixelAt(shot, 160, 120);
    EXPECT_GT(centre.r, 120) << "the red cube's top, lit";
    EXPECT_LT(centre.g, 60);
    EXPECT_TRUE(Near(PixelAt(shot, 5, 5), {0, 0, 255}, 2)) << "the background in a corner";
    // The sphere lies off to one side (the camera's right is world -x here, looking down).
    int green = 0;
    for (int x = 0; x < 320; ++x)
        if (Rgb p = PixelAt(shot, x, 120); p.g > 100 && p.r < 60) ++green;
    EXPECT_GT(green, 10);
    EXPECT_EQ(renderer.stats().drawCalls >= 2, true);
    EXPECT_EQ(renderer.stats().instances, 2);
}

// Shapes of one mesh share a draw whatever their materials and keep their own colours; a
// see-through one and one that shows from the bottom up are drawn apart.
TEST_F(SceneRendererTest, OpaqueShapesOfOneMeshShareADrawAndEachKeepsItsColour)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 12, -0.01f});
    struct Case {
        float x;
        Vec4 colour;
        bool reveals;
        Rgb seen;   // roughly, lit from above
    };
    const Case cases[] = {{-4.5f, {1, 0, 0, 1}, false, {200, 0, 0}},
                          {-1.5f, {0, 1, 0, 1}, false, {0, 200, 0}},
                          {1.5f, {1, 1, 0, 0.5f}, false, {200, 200, 120}},   // over the blue background
                          {4.5f, {1, 0, 1, 1}, true, {200, 0, 200}}};
    for (const Case& c : cases) {
        MeshRenderer& r = Shape(MeshKind::Cube, {c.x, 0, 0}, {2, 2, 2}, c.colour);
        if (c.reveals) r.material().SetFloat("_Float", 1);
    }
    StepFrames(1);
    SceneRenderer renderer;
    renderer.Render(camera, 320, 240);
    Screenshot shot = Screenshot::Capture(320, 240);
    for (const Case& c : cases) {
        const Vec3 p = camera.WorldToScreenPoint({c.x, 1, 0});
        const Rgb seen = PixelAt(shot, int(p.x), shot.height - 1 - int(p.y));
        EXPECT_TRUE(Near(seen, c.seen, 70)) << "the cube at x " << c.x << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
    EXPECT_EQ(renderer.stats().instances, 4);
    EXPECT_EQ(renderer.stats().drawCalls, 3) << "red and green in one draw, the see-through and the revealed apart";
}

TEST_F(SceneRendererTest, TheSunCastsAShadowOnTheFloorAwayFromItButNotFromAHiddenShapeWhicheverWayShadowsAreDrawn)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 14, -6});
    Shape(MeshKind::Plane, {0, 0, 0}, {30, 1, 30}, {0.8f, 0.8f, 0.8f, 1});
    MeshRenderer& column = Shape(MeshKind::Cube, {0, 2, 0}, {1, 4, 1}, {0.2f, 0.4f, 0.9f, 1});
    StepFrames(1);
    // The sun stands up and towards -x and -z: a shadow falls towards +x and +z.
    auto floorAt = [&](const Screenshot& shot, Vec3 world) {
        Vec3 p = camera.WorldToScreenPoint(world);
        return PixelAt(shot, int(p.x), shot.height - 1 - int(p.y));
    };
    const Vec3 shaded(1.3f, 0, 1.0f), sunny(-1.6f, 0, -1.3f);
    struct Case {
        SceneRenderer::Shadows shadows;
        float reveal;   // 2: the whole column; -1: a machine's car not yet begun
        bool casts;
        float away = 1;   // 6: the column a few pixels across, as far things are in the overview
    };
    using Shadows = SceneRenderer::Shadows;
    for (Case c : {Case{Shadows::Soft, 2, true}, Case{Shadows::Soft, -1, false}, Case{Shadows::Projected, 2, true},
                   Case{Shadows::Projected, -1, false}, Case{Shadows::Projected, 2, true, 6}, Case{Shadows::Off, 2, false}}) {
        SCOPED_TRACE("shadows " + std::to_string(int(c.shadows)) + ", reveal " + std::to_string(c.reveal) + ", away " + std::to_string(c.away));
        column.sharedMaterial()->SetFloat("_Float", c.reveal);
        camera.transform().SetPosition(Vec3(0, 14, -6) * c.away);
        SceneRenderer renderer;
        renderer.SetShadows(c.shadows);
        for (int frame = 0; frame < 2; ++frame) renderer.Render(camera, 320, 240);
        Screenshot shot = Screenshot::Capture(320, 240);
        const Rgb dark = floorAt(shot, shaded), lit = floorAt(shot, sunny);
        EXPECT_GT(lit.r, 150) << "sunlit floor";
        if (c.casts)
            EXPECT_LT(dark.r, lit.r * 0.8f) << "the column's shadow";
        else
            EXPECT_NEAR(dark.r, lit.r, 6) << "no shadow: nothing shown, or shadows off";
    }
}

TEST_F(SceneRendererTest, ScaledAwayHiddenAndRevealedShapesDrawAsTheirStateSays)
{
    auto window = testing_support::OpenTestWindow(200, 200);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 0, -6});   // from the front: bottom and top of a tall box
    MeshRenderer& box = Shape(MeshKind::Cube, {0, 0, 0}, {2, 4, 2}, {1, 1, 1, 1});
    Shape(MeshKind::Cube, {0, 0, -1}, {0, 0, 0}, {1, 0, 0, 1});   // scaled away, as a put-away tool is
    StepFrames(1);
    SceneRenderer renderer;
    struct Case {
        float reveal;
        bool bottom, top;
    };
    for (Case c : {Case{-1, false, false}, Case{0, true, false}, Case{1, true, true}, Case{10, true, true}}) {
        box.material().SetFloat("_Float", c.reveal);
        renderer.Render(camera, 200, 200);
        Screenshot shot = Screenshot::Capture(200, 200);
        auto white = [&](int y) { Rgb p = PixelAt(shot, 100, y); return p.r > 100 && p.g > 100; };
        EXPECT_EQ(white(150), c.bottom) << "reveal " << c.reveal << ", lower half";
        EXPECT_EQ(white(50), c.top) << "reveal " << c.reveal << ", upper half";
    }
    EXPECT_EQ(renderer.stats().instances, 1) << "the box scaled to nothing is not drawn";
    box.gameObject().SetActive(false);
    renderer.Render(camera, 200, 200);
    EXPECT_EQ(renderer.stats().instances, 0);
}

// A closed box shows its outside alone, turned inside out by its scale or not; a box
// without a lid shows its inside.
TEST_F(SceneRendererTest, ClosedShapesShowTheirOutsideAndOpenOnesTheirInside)
{
    auto window = testing_support::OpenTestWindow(200, 200);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 8, -0.01f});
    MeshRenderer& outer = Shape(MeshKind::Cube, {0, 0, 0}, {3, 3, 3}, {1, 0, 0, 1});
    MeshRenderer& inner = Shape(MeshKind::Cube, {0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});   // hidden inside the red box
    StepFrames(1);
    auto red = [](Rgb p) { return p.r > 100 && p.g < 60 && p.b < 60; };
    for (Vec3 scale : {Vec3(3, 3, 3), Vec3(-3, 3, 3)}) {
        outer.transform().SetLocalScale(scale);
        SceneRenderer renderer;
        renderer.Render(camera, 200, 200);
        Screenshot shot = Screenshot::Capture(200, 200);
        EXPECT_TRUE(red(PixelAt(shot, 100, 100))) << "the red box's top, scale x " << scale.x;
    }
    outer.gameObject().SetActive(false);
    inner.gameObject().SetActive(false);
    // A hopper (a box without its lid) and a bell (without its bottom), seen from above and
    // from below: each shows its inside where it is open towards the eye, never nothing.
    Model model;
    model.meshes.resize(1);
    auto face = [&](Vec3 c, Vec3 u, Vec3 v) {
        for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u - v, c + u + v, c - u + v}) model.meshes[0].vertices.push_back({p, glm::cross(u, v), {1, 1, 1, 0}});
    };
    for (float x : {-2.0f, 2.0f}) {
        const bool bell = x > 0;
        face({x, bell ? 1.0f : -1.0f, 0}, bell ? Vec3(0, 0, 1) : Vec3(1, 0, 0), bell ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
        face({x + 1, 0, 0}, {0, 1, 0}, {0, 0, 1});
        face({x - 1, 0, 0}, {0, 0, 1}, {0, 1, 0});
        face({x, 0, 1}, {1, 0, 0}, {0, 1, 0});
        face({x, 0, -1}, {0, 1, 0}, {1, 0, 0});
    }
    for (float eye : {8.0f, -8.0f}) {
        Screenshot shot = DrawModel(model, std::make_shared<Material>(), {0, 0, 0}, {0, eye, -0.01f});
        for (int x : {57, 143}) {
            Rgb p = PixelAt(shot, x, 100);
            EXPECT_GT(p.r, 25) << "a grey face, not the blue background (or a shadow over it), at x " << x << " seen from y " << eye << ": "
                               << int(p.r) << "," << int(p.g) << "," << int(p.b);
        }
    }
}

// A model's corners keep their own colours; only its paint takes the material's.
TEST_F(SceneRendererTest, DrawsAModelsOwnColoursAndTintsOnlyItsPaint)
{
    auto window = testing_support::OpenTestWindow(200, 200);
    ASSERT_TRUE(window);
    Model model;
    model.meshes.resize(1);
    auto square = [&](float x0, float x1, Vec4 colour) {
        for (Vec3 p : {Vec3(x0, 0, -1), Vec3(x1, 0, -1), Vec3(x1, 0, 1), Vec3(x0, 0, -1), Vec3(x1, 0, 1), Vec3(x0, 0, 1)})
            model.meshes[0].vertices.push_back({p, {0, 1, 0}, colour});
    };
    // A mid brown, once the model's own and once the paint's: both light up alike (a colour
    // taken into linear light one way and not the other would not), white paint takes the
    // material's colour and the model's own takes none of it.
    const Vec4 brown(0.6f, 0.35f, 0.2f, 1);
    square(-1, 0, {brown.r, brown.g, brown.b, 0});   // its own
    square(0, 1, {1, 1, 1, 1});                      // white paint
    auto paint = std::make_shared<Material>();
    paint->color = brown;
    Screenshot shot = DrawModel(model, paint, {0, 0, 0}, {0, 6, -0.01f});
    EXPECT_EQ(stats.instances, 1);
    EXPECT_EQ(stats.triangles, 4);
    Rgb left = PixelAt(shot, 85, 100), right = PixelAt(shot, 115, 100);
    EXPECT_TRUE(Near(left, right, 2) && left.r > left.g + 30 && left.g > left.b + 20)
        << "left " << int(left.r) << "," << int(left.g) << "," << int(left.b) << " right " << int(right.r) << "," << int(right.g) << ","
        << int(right.b);
}

TEST_F(SceneRendererTest, AModelShowsFromItsOwnBottomUp)
{
    auto window = testing_support::OpenTestWindow(200, 200);
    ASSERT_TRUE(window);
    Model model;
    model.meshes.resize(1);
    for (Vec3 p : {Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, 3, 0), Vec3(-1, 1, 0), Vec3(1, 3, 0), Vec3(-1, 3, 0)})
        model.meshes[0].vertices.push_back({p, {0, 0, -1}, {1, 1, 1, 1}});
    auto reveal = std::make_shared<Material>();
    reveal->SetFloat("_Float", 0);
    Screenshot shot = DrawModel(model, reveal, {0, 2, 0}, {0, 2, -5});
    auto white = [&](int y) { Rgb p = PixelAt(shot, 100, y); return p.r > 100 && p.g > 100; };
    EXPECT_TRUE(white(115)) << "its lower half";
    EXPECT_FALSE(white(85)) << "its upper half";
}

// A square turned 30 degrees: its edges are steps of whole red and blue pixels until the
// smoothing filter blends them, while the square's inside and the background stay as drawn.
TEST_F(SceneRendererTest, EdgeSmoothingBlendsTheStepsOfAnEdgeAndNothingElse)
{
    auto window = testing_support::OpenTestWindow(200, 200);
    ASSERT_TRUE(window);
    Camera& camera = LookingDownAt({0, 0, 0}, {0, 8, -0.01f});
    Shape(MeshKind::Cube, {0, 0, 0}, {3, 3, 3}, {1, 0, 0, 1}).transform().SetRotation(Math::Euler({0, 30, 0}));
    StepFrames(1);
    auto blended = [](const Screenshot& shot) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (Rgb p = PixelAt(shot, x, y); p.r > 40 && p.b > 40) ++n;
        return n;
    };
    SceneRenderer renderer;
    renderer.Render(camera, 200, 200);
    const Screenshot sharp = Screenshot::Capture(200, 200);
    renderer.SetEdgeSmoothing(true);
    for (int frame = 0; frame < 2; ++frame) renderer.Render(camera, 200, 200);   // the second reuses its picture
    const Screenshot smooth = Screenshot::Capture(200, 200);

    EXPECT_EQ(blended(sharp), 0);
    EXPECT_GT(blended(smooth), 100) << "the square's four edges, some 60 pixels each";
    EXPECT_TRUE(Near(PixelAt(smooth, 100, 100), PixelAt(sharp, 100, 100), 1)) << "the square's middle";
    EXPECT_TRUE(Near(PixelAt(smooth, 3, 3), {0, 0, 255}, 1)) << "the background";
}

}  // namespace
