/*
 * Runs the template controllers in small scenes: panels that follow the game state, a runner that
 * moves on by itself and jumps when the stick is pushed up, and a car that gains torque while the
 * screen is held. GameManager and QuickCar keep their state in statics, so the fixture clears both
 * and lets go of the input after a test. Its builders put together floor, runner and car; the
 * tests step time and read the fields.
 */
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/utils/templates/CarController.h"
#include "game/utils/templates/GameManager.h"
#include "game/utils/templates/QuickCar.h"
#include "game/utils/templates/RunnerController.h"
#include "game/utils/templates/UiManager.h"
#include "tests/support/SceneFixture.h"

using PellanUtils::CarController::CarController;
using PellanUtils::CarController::QuickCar;
using PellanUtils::Runner::RunnerController;
using PellanUtils::Templates::HyperCasual::GameManager;
using PellanUtils::Templates::HyperCasual::GameStates;
using PellanUtils::Templates::HyperCasual::UiManager;

namespace {

class Templates : public testing_support::SceneFixture {
protected:
    ~Templates() override
    {
        GameManager::Clear();
        QuickCar::Reset();
        engine::Input::InjectMouseButton(0, false);
        engine::Input::InjectKey(engine::Key::W, false);
    }
    engine::GameObject& Floor()
    {
        auto& floor = scene().CreateObject("Floor");
        floor.tag = "Ground";
        floor.transform().SetPosition({0, -0.5f, 0});
        // Centred half a unit down, the box has its top at y = 0; 400 units along z leave ample
        // room for a runner at speed 5.
        floor.AddComponent<engine::BoxCollider>().size = {50, 1, 400};
        return floor;
    }
    RunnerController& Runner(engine::Vec3 at, bool jumpable)
    {
        engine::Scene::BuildScope build(scene());
        scene().CreateObject("Stick").AddComponent<engine::FloatingJoystick>();   // reads the keys while nobody drags it
        auto& object = scene().CreateObject("Runner");
        object.transform().SetPosition(at);
        object.AddComponent<engine::Rigidbody>();
        object.AddComponent<engine::BoxCollider>();
        auto& runner = object.AddComponent<RunnerController>();
        // These are set while the build scope is still open, before the runner's first step.
        runner._jumpable = jumpable;
        runner.speed = 5;
        runner.jumpForce = 20;
        return runner;
    }
    CarController& Car(int wheels)
    {
        engine::Scene::BuildScope build(scene());
        auto& car = scene().CreateObject("Car");
        // The wheel centres come to 0.8 - 0.2 = 0.6, so with a radius of 0.4 the car starts with
        // its wheels 0.2 above the floor and drops onto them.
        car.transform().SetPosition({0, 0.8f, 0});
        car.AddComponent<engine::Rigidbody>().mass = 400;
        car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 3.8f};
        for (int i = 0; i < wheels; ++i) {
            auto& wheel = scene().CreateObject("Wheel" + std::to_string(i), &car);
            // Even wheels get x = -0.9 and odd ones 0.9, and the first two go to the front: wheel
            // 0 is at (-0.9, -0.2, 1.3), wheel 3 at (0.9, -0.2, -1.3). The order matters, as the
            // first two wheels are the ones that steer.
            wheel.transform().SetLocalPosition({i % 2 ? 0.9f : -0.9f, -0.2f, i < 2 ? 1.3f : -1.3f});
            wheel.AddComponent<engine::WheelCollider>().radius = 0.4f;
        }
        return car.AddComponent<CarController>();
    }
};

}  // namespace

TEST_F(Templates, AStateChangeShowsOnlyThatStatesPanel)
{
    auto& ui = scene().CreateObject("Ui").AddComponent<UiManager>();
    auto& enter = scene().CreateObject("Enterance");
    auto& started = scene().CreateObject("Started");
    auto& win = scene().CreateObject("Win");
    ui._canvasses = {{GameStates::Enterance, &enter}, {GameStates::Started, &started}, {GameStates::Win, &win}};
    GameManager::ChangeState(GameStates::Win);
    EXPECT_FALSE(enter.activeSelf());
    EXPECT_FALSE(started.activeSelf());
    EXPECT_TRUE(win.activeSelf());
    ui.StartButton();
    EXPECT_TRUE(started.activeSelf());
    EXPECT_FALSE(win.activeSelf());
}

TEST_F(Templates, ARunnerThatMayNotJumpKeepsItsHeightWithTheStickPushedUp)
{
    Floor();
    RunnerController& runner = Runner({0, 0.5f, 0}, false);
    engine::Input::InjectKey(engine::Key::W, true);   // the stick reads the keys when nobody drags it
    // A few frames let the runner come to rest before its height is noted.
    StepFrames(5);
    const float height = runner.transform().position().y;
    Step(2);
    EXPECT_NEAR(runner.transform().position().y, height, 1e-3f);
    EXPECT_FALSE(runner._jump);
    // Two seconds at speed 5 make about 10 units; 8 allows for a slow start.
    EXPECT_GT(runner.transform().position().z, 8) << "it runs on all the same";
}

TEST_F(Templates, ARunnerFallsUnderGravityWhileItRunsAndAJumpLiftsIt)
{
    Floor();
    RunnerController& runner = Runner({0, 3, 0}, true);
    Step(1);
    // A runner that wrote its whole velocity each step would wipe out the speed gravity builds up
    // and would still be near 3 here.
    EXPECT_LT(runner.transform().position().y, 1) << "only the horizontal velocity is the runner's";
    EXPECT_GT(runner.transform().position().z, 4);
    const float ground = runner.transform().position().y;
    engine::Input::InjectKey(engine::Key::W, true);
    Step(0.06);
    EXPECT_TRUE(runner._jump);
    float top = ground;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        // The peak is tracked frame by frame, since the runner may be down again when the loop
        // ends.
        top = std::max(top, runner.transform().position().y);
    }
    EXPECT_GT(top, ground + 1e-3f);
}

TEST_F(Templates, HoldingTheScreenForTwoHundredAndFiftyStepsGivesTheCappedTorque)
{
    Floor();
    Car(4);
    engine::Input::InjectMouseButton(0, true);
    StepFrames(251);   // the first frame's starts come before its step
    for (auto* wheel : CarController::_wheels) EXPECT_FLOAT_EQ(wheel->motorTorque, 200);
    EXPECT_FLOAT_EQ(QuickCar::_brake, 0);
    engine::Input::InjectMouseButton(0, false);
    StepFrames(3);
    // The torque does not ease down from 200 after the release: three frames later it is 0 and the
    // wheels already brake with 15.
    EXPECT_FLOAT_EQ(QuickCar::_torque, 0);
    EXPECT_FLOAT_EQ(CarController::_wheels[0]->brakeTorque, 15);
}

TEST_F(Templates, ACarStartsAfreshAndACarWithTooFewWheelsIsRefused)
{
    // Stands in for what an earlier run leaves in the statics; the start of the car has to clear
    // it.
    QuickCar::_torque = 150;
    QuickCar::_brake = 40;
    Floor();
    CarController& car = Car(4);
    StepFrames(1);
    EXPECT_TRUE(car.isDrivable());
    EXPECT_FLOAT_EQ(QuickCar::_torque, 0) << "a replayed scene does not keep the last run's torque";

    // The first car is switched off so that it does not answer the held button in place of the
    // second.
    car.gameObject().SetActive(false);
    // The capture has to begin before the second car is built, or its refusal could be logged
    // unseen.
    engine::LogCapture log;
    CarController& oneWheel = Car(1);
    engine::Input::InjectMouseButton(0, true);
    StepFrames(10);
    EXPECT_FALSE(oneWheel.isDrivable());
    EXPECT_TRUE(log.Contains("needs at least two wheel colliders among its children (the first two steer), has 1"));
    QuickCar::SetWheels();   // nothing to index: no crash
}

TEST(QuickCar, EasingOffNeverTakesTheTorqueBelowNothing)
{
    // A plain TEST has no fixture to tidy up after it, so the shared values are reset at both
    // ends.
    QuickCar::Reset();
    QuickCar::_torque = 3;
    // 3 - 5 would be -2 but is held at 0, and the second call shows that it stays there.
    EXPECT_FLOAT_EQ(QuickCar::SetFree(5), 0);
    EXPECT_FLOAT_EQ(QuickCar::SetFree(5), 0);
    QuickCar::Reset();
}
