/*
 * Tests the camera's mapping between world and screen, and how the main camera is picked. The
 * projection test places points relative to a tilted camera and compares pixels, then goes back
 * the other way with a ray. The other test switches cameras off one by one and watches which one
 * is main.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::SceneFixture {
protected:
    Camera& MakeCamera(const std::string& name, const std::string& tag)
    {
        GameObject& o = scene().CreateObject(name);
        o.tag = tag;
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenPutsWhatIsAheadAtTheCentreWithOriginBottomLeft)
{
    Camera& camera = MakeCamera("Main Camera", "MainCamera");
    camera.pixelWidth = 1280;
    camera.pixelHeight = 720;
    camera.fieldOfView = 60;
    camera.transform().SetPosition({2, 10, -5});
    camera.transform().SetEulerAngles({40, 30, 0});
    const Vec3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;

    Vec3 centre = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
    EXPECT_NEAR(centre.z, 12, 1e-4f);

    // Half the field of view up lands on the top edge; right is right, behind is negative depth.
    Vec3 top = camera.WorldToScreenPoint(ahead + camera.transform().up() * (12 * std::tan(30 * Math::Deg2Rad)));
    // The field of view is vertical: 60 degrees gives 30 above the axis, and at depth 12 that is
    // 12 * tan 30, about 6.93 units up, which is pixel row 720.
    EXPECT_NEAR(top.y, 720, 0.05f);
    EXPECT_NEAR(top.x, 640, 0.05f);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + camera.transform().right()).x, 640);
    EXPECT_LT(camera.WorldToScreenPoint(camera.transform().position() - camera.transform().forward()).z, 0);

    // A ray through a pixel projects back onto that pixel.
    Ray ray = camera.ScreenPointToRay({100, 650});
    Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(30));
    EXPECT_NEAR(back.x, 100, 0.05f);
    EXPECT_NEAR(back.y, 650, 0.05f);
    // The ray starts on the near plane and not at the camera's position, so its origin has exactly
    // that depth.
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f);
}

// The untagged camera is made first, so being the oldest isn't enough. An inactive object and a
// disabled component each rule a camera out, and with no candidate left the answer is null.
TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera)
{
    MakeCamera("Overlay", "Untagged");
    Camera& first = MakeCamera("Main", "MainCamera");
    Camera& second = MakeCamera("Spare", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
