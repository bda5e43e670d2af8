/*
 * Checks how virtual camera shots take over the main camera: easing in and out, choosing between
 * live shots, changing course mid-blend, and cutting on the first frame. The tests switch shot
 * objects on and off, let time run and read the result from the ordinary Camera. A blend lasts 2
 * in the unit that Step takes, so waits just over that give final values and shorter ones catch
 * the view in motion.
 */
#include "engine/render/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class CameraBrainTest : public testing_support::SceneFixture {
protected:
    const Vec3 home{0, 10, -10};
    Camera* camera = nullptr;

    // Runs one frame with no shot live, so the first frame is over before a test starts. A shot
    // live on that frame is cut to, and the blend tests need a view to blend from.
    void SetUp() override
    {
        GameObject& o = scene().CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(home);
        camera = &o.AddComponent<Camera>();
        camera->fieldOfView = 50;
        StepFrames(1);
    }

    // Switches the object off before adding the shot, so it can't go live until the test activates
    // it. The 90 degree yaw differs from the main camera's, which gives the blend a rotation to
    // carry as well.
    VirtualCamera& MakeShot(const std::string& name, Vec3 at, float fov, int priority = 10)
    {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0, 90, 0});
        o.SetActive(false);
        auto& shot = o.AddComponent<VirtualCamera>();
        shot.fieldOfView = fov;
        shot.priority = priority;
        return shot;
    }
    Vec3 At() const { return camera->transform().position(); }
};

TEST_F(CameraBrainTest, SwitchingAShotOnBlendsThereAndOffBlendsBack)
{
    VirtualCamera& shot = MakeShot("AreaShot", {20, 10, -10}, 30);
    shot.gameObject().SetActive(true);
    // Half of the blend: x goes from 0 to 20 and the field of view from 50 to 30, so the midpoints
    // are 10 and 40.
    Step(1);
    EXPECT_NEAR(At().x, 10, 0.5f);   // eased: halfway at half the blend
    EXPECT_NEAR(camera->fieldOfView, 40, 1);
    Step(1.1);
    EXPECT_LT(Math::Distance(At(), {20, 10, -10}), 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-4f);
    EXPECT_LT(Math::Angle(camera->transform().rotation(), Math::Euler({0, 90, 0})), 0.01f);

    shot.gameObject().SetActive(false);
    // Only 0.3 of 2 has passed, so the view must still be near the shot. A jump straight home
    // would give x = 0.
    Step(0.3);
    EXPECT_GT(At().x, 15);
    Step(2);
    EXPECT_LT(Math::Distance(At(), home), 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-4f);
    EXPECT_LT(Math::Angle(camera->transform().rotation(), Quat(1, 0, 0, 0)), 0.01f);

    // With no shot live the camera is the game's again.
    camera->transform().SetPosition({-4, 4, 4});
    // The blend home has ended, so the position set by hand has to survive exactly, with no
    // tolerance.
    Step(0.5);
    EXPECT_EQ(At(), Vec3(-4, 4, 4));
}

// A goes live first, then B with the same priority 10, and B wins as the newer. Low is the newest
// of the three but has priority 5, so it changes nothing. When B goes off the view returns to A,
// not to Low.
TEST_F(CameraBrainTest, NewestShotWinsAmongEqualsAndHigherPriorityBeatsNewer)
{
    VirtualCamera& a = MakeShot("A", {20, 0, 0}, 60);
    VirtualCamera& b = MakeShot("B", {-20, 0, 0}, 60);
    VirtualCamera& low = MakeShot("Low", {0, 0, 50}, 60, 5);
    a.gameObject().SetActive(true);
    Step(2.1);
    b.gameObject().SetActive(true);
    Step(2.1);
    EXPECT_LT(Math::Distance(At(), {-20, 0, 0}), 1e-4f);

    low.gameObject().SetActive(true);
    Step(2.1);
    EXPECT_LT(Math::Distance(At(), {-20, 0, 0}), 1e-4f);

    b.gameObject().SetActive(false);
    Step(2.1);
    EXPECT_LT(Math::Distance(At(), {20, 0, 0}), 1e-4f);
}

TEST_F(CameraBrainTest, SwitchMidBlendContinuesFromWhereTheViewIs)
{
    VirtualCamera& shot = MakeShot("AreaShot", {20, 10, -10}, 50);
    shot.gameObject().SetActive(true);
    Step(1);
    Vec3 midway = At();
    shot.gameObject().SetActive(false);
    // One frame into the way back the view may have moved only a little from the midpoint. A blend
    // that started from the shot's own position would leap to x = 20 here.
    StepFrames(1);
    EXPECT_LT(Math::Distance(At(), midway), 0.05f);   // no jump
    Step(2.1);
    EXPECT_LT(Math::Distance(At(), home), 1e-4f);
}

TEST_F(CameraBrainTest, APulledBackShotStandsFartherOutAndLooksTheSameWay)
{
    // The view's angle is to the float what it is up close: game code steers by it.
    GameObject& target = scene().CreateObject("Target");
    target.transform().SetPosition({3.7f, 0.2f, -8.1f});
    VirtualCamera& near = MakeShot("Near", {}, 60);
    VirtualCamera& far = MakeShot("Far", {}, 20);
    for (VirtualCamera* shot : {&near, &far}) {
        shot->follow = shot->lookAt = &target.transform();
        shot->followOffset = {0, 12, 9};
    }
    far.pullBack = 2.7f;
    // State() is asked directly while both shots are still switched off, so no frame has to run
    // and no blend mixes into the result.
    const CameraState up = near.State(), back = far.State();
    // The offset grows with pullBack: {0, 12, 9} times 2.7 is {0, 32.4, 24.3} from the target.
    EXPECT_LT(Math::Distance(back.position, target.transform().position() + Vec3(0, 12, 9) * 2.7f), 1e-4f);
    // Compared without tolerance, so pulling back may not shift the angle even by rounding.
    EXPECT_EQ(back.rotation, up.rotation);
}

// Uses its own Application instead of the fixture, whose SetUp would already have spent the first
// frame. The shot is active from the start, and one frame must land exactly on it.
TEST(CameraBrainStart, ShotLiveOnTheFirstFrameIsCutTo)
{
    Application app;
    GameObject& cam = app.scene().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& shotObject = app.scene().CreateObject("Follow");
    shotObject.transform().SetPosition({3, 4, 5});
    shotObject.AddComponent<VirtualCamera>();
    app.RunFrames(1);
    EXPECT_EQ(camera.transform().position(), Vec3(3, 4, 5));
}

}  // namespace
