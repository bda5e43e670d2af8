// The controls as a player sees them: whatever the device, pushing up walks the figure
// up the screen and right walks it to the right, through the live camera's own view.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "game/core/TimeAway.h"
#include "game/player/PlayerController.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/factory/BuildCamera.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/utils/character/PeMobileCharacter.h"
#include "tests/support/GameFixture.h"

using engine::Input;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

// One way to push the stick toward `way` (a unit screen direction, y up): `press` goes
// down, `hold` (from the next frame on) pushes that way, `letGo` lets go.
struct Device {
    std::string name;
    std::function<void(Vec2)> press, hold, letGo;
};

constexpr Vec2 kFinger{640, 200};   // low on a 1280 × 720 screen, inside the stick's area

Key Letter(Vec2 w) { return w.y > 0.5f ? Key::W : w.y < -0.5f ? Key::S : w.x > 0.5f ? Key::D : Key::A; }
Key Arrow(Vec2 w) { return w.y > 0.5f ? Key::UpArrow : w.y < -0.5f ? Key::DownArrow : w.x > 0.5f ? Key::RightArrow : Key::LeftArrow; }

std::vector<Device> Devices()
{
    auto none = [](Vec2) {};
    return {
        {"keys", [](Vec2 w) { Input::InjectKey(Letter(w), true); }, none, [](Vec2 w) { Input::InjectKey(Letter(w), false); }},
        {"arrows", [](Vec2 w) { Input::InjectKey(Arrow(w), true); }, none, [](Vec2 w) { Input::InjectKey(Arrow(w), false); }},
        {"touch drag", [](Vec2) { Input::InjectTouchDown(3, kFinger); }, [](Vec2 w) { Input::InjectTouchMove(3, kFinger + w * 150.0f); },
         [](Vec2 w) { Input::InjectTouchUp(3, kFinger + w * 150.0f); }},
        {"mouse drag",
         [](Vec2) {
             Input::InjectMousePosition(kFinger);
             Input::InjectMouseButton(0, true);
         },
         [](Vec2 w) { Input::InjectMousePosition(kFinger + w * 150.0f); }, [](Vec2) { Input::InjectMouseButton(0, false); }},
        {"gamepad", [](Vec2 w) { Input::InjectGamepadLeftStick(w); }, none, [](Vec2) { Input::InjectGamepadLeftStick({0, 0}); }},
    };
}

const std::vector<std::pair<std::string, Vec2>> kWays = {{"up", {0, 1}}, {"right", {1, 0}}, {"down", {0, -1}}, {"left", {-1, 0}}};

// Degrees between where the figure went on the screen and where the stick pointed.
float ScreenAngle(Vec2 moved, Vec2 way)
{
    return std::acos(std::clamp(glm::dot(glm::normalize(moved), way), -1.0f, 1.0f)) * 57.29578f;
}

class ScreenControls : public testing_support::GameFixture {
protected:
    ScreenControls() { engine::Screen::SetSize(1280, 720); }

    // Pushes `way` with `device` for a second from `start` and returns how far the figure
    // went in pixels, both ends seen through the main camera's view as the push began
    // (a following view keeps the figure in the middle of its own screen).
    Vec2 Walk(engine::Transform& figure, const Device& device, Vec2 way, Vec3 start)
    {
        figure.SetPosition(start);
        StepFrames(2);
        engine::Camera* camera = engine::Camera::main();
        const Vec3 viewAt = camera->transform().position();
        const engine::Quat viewTurn = camera->transform().rotation();
        const Vec3 from = figure.position();
        device.press(way);
        StepFrames(1);
        device.hold(way);
        Step(1.0);
        const Vec3 to = figure.position();
        device.letGo(way);
        camera->transform().SetPosition(viewAt);   // the view moves on at the next frame's end
        camera->transform().SetRotation(viewTurn);
        const Vec3 before = camera->WorldToScreenPoint(from), after = camera->WorldToScreenPoint(to);
        StepFrames(3);
        EXPECT_GT(before.z, 0) << "the figure is in front of the camera";
        return Vec2(after) - Vec2(before);
    }

    void ExpectScreenWalks(engine::Transform& figure, Vec3 start, const std::string& view)
    {
        for (const Device& device : Devices())
            for (const auto& [name, way] : kWays) {
                SCOPED_TRACE(view + ", " + device.name + " " + name);
                const Vec2 moved = Walk(figure, device, way, start);
                if (glm::length(moved) < 20) {
                    ADD_FAILURE() << "the figure hardly walked: (" << moved.x << ", " << moved.y << ") px";
                    continue;
                }
                EXPECT_LT(ScreenAngle(moved, way), 25) << "moved (" << moved.x << ", " << moved.y << ") px";
            }
    }
};

TEST_F(ScreenControls, EveryDeviceWalksTheWorkerTheWayItPointsOnScreenInEveryViewTheGameBlendsTo)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
    Step(6);   // the opening step's look at the pile is over, and its blend back
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    ASSERT_NE(player, nullptr);
    engine::Transform& figure = player->transform();
    const Vec3 start = figure.position();
    ASSERT_NE(engine::VirtualCamera::Live(), nullptr) << "the follow view";
    ExpectScreenWalks(figure, start, "follow view");

    // Each view the tutorial or an area opening switches to, held on while the figure walks.
    std::vector<engine::VirtualCamera*> views;
    for (engine::VirtualCamera* view : scene().FindObjectsOfType<engine::VirtualCamera>(true))
        if (!view->gameObject().activeSelf()) views.push_back(view);
    ASSERT_GE(views.size(), 4u);
    for (engine::VirtualCamera* view : views) {
        view->gameObject().SetActive(true);
        Step(2.5);   // the blend there
        ASSERT_EQ(engine::VirtualCamera::Live(), view);
        // Walk where that view looks, so the figure is on its screen: a second's walk
        // short of what it shows, on the camera's side, so nothing is in the way.
        Vec3 at = view->follow ? view->follow->position() : start;
        at.y = start.y;
        at.z += 7;
        ExpectScreenWalks(figure, at, view->gameObject().name);
        view->gameObject().SetActive(false);
        Step(2.5);
    }
}

TEST_F(ScreenControls, ANewGamesOpeningShotFacesTheFollowViewsWayAndTurnsSmoothly)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
    // The first frame is drawn from the scene as built: no time-away panel over a new game.
    auto* away = scene().FindObjectOfType<General::TimeAway>(true);
    ASSERT_NE(away, nullptr);
    EXPECT_FALSE(away->progressPanel->activeInHierarchy());
    EXPECT_FALSE(away->summaryPanel->activeInHierarchy());
    auto yaw = [](const engine::Quat& q) {
        const Vec3 f = q * Vec3(0, 0, 1);
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    auto turn = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    const float followYaw = yaw(engine::Math::LookRotation(-Scenes::kFollowOffset));
    float last = 0;
    for (int frame = 0; frame < 400; ++frame) {   // 8 s: the look at the pile and the blend back
        StepFrames(1);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float now = yaw(camera->transform().rotation());
        EXPECT_LT(turn(now, followYaw), 45) << "frame " << frame << ": the view faces away from the way the player walks";
        if (frame > 0) EXPECT_LT(turn(now, last), 3) << "frame " << frame << ": the view jumped";
        last = now;
    }
}

TEST_F(ScreenControls, TheMobileDemoFigureWalksTheWayTheStickPointsOnScreen)
{
    Scenes::BuildMobileDemo(scene());
    StepFrames(2);
    auto* figure = scene().FindObjectOfType<PellanUtils::Character::PeMobileCharacter>();
    ASSERT_NE(figure, nullptr);
    ExpectScreenWalks(figure->transform(), figure->transform().position(), "mobile demo");
}

TEST(CameraGround, AScreenWayAndItsFloorWayTurnIntoEachOtherForEveryViewAngle)
{
    struct View {
        const char* name;
        Vec3 forward;
        Vec2 screen;
        Vec3 floor;
    };
    const View views[] = {
        {"from +z, looking down and along -z", {0, -0.8f, -0.6f}, {0, 1}, {0, 0, -1}},
        {"from +z, right", {0, -0.8f, -0.6f}, {1, 0}, {-1, 0, 0}},
        // Up the screen, the floor is foreshortened: a diagonal on the screen goes deeper.
        {"from -z", {0, -0.8f, 0.6f}, {1, 1}, {0.6247f, 0, 0.7809f}},
        {"straight down, up the screen along +z", {0, -1, 0.01f}, {0, 1}, {0, 0, 1}},
        {"along -x, half down", {-1, -1, 0}, {1, 0}, {0, 0, 1}},
    };
    engine::Application app;
    engine::Scene::BuildScope build(app.scene());
    auto& camera = app.scene().CreateObject("Camera").AddComponent<engine::Camera>();
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        camera.transform().SetRotation(engine::Math::LookRotation(glm::normalize(v.forward)));
        const Vec3 floor = camera.GroundDirection(v.screen);
        EXPECT_NEAR(glm::length(floor - v.floor * glm::length(v.screen)), 0, 1e-3f) << floor.x << ", " << floor.z;
        const Vec2 back = camera.ScreenDirection(floor);
        EXPECT_NEAR(glm::length(back - v.screen), 0, 1e-3f);
        // And the projection agrees: a step that way from a point ahead moves it that way on the screen.
        const Vec3 ahead = camera.transform().position() + glm::normalize(v.forward) * 10.0f;
        const Vec2 moved = Vec2(camera.WorldToScreenPoint(ahead + floor * 0.01f)) - Vec2(camera.WorldToScreenPoint(ahead));
        EXPECT_LT(ScreenAngle(moved, glm::normalize(v.screen)), 1);
    }
}

}  // namespace
