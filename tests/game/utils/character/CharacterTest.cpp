/*
 * Drives the first-person walker and the joystick figure with injected keys and mouse motion, then
 * reads their fields and the velocity of their bodies. The fixture builds the floor and the
 * walker; a test holds keys, steps time and checks speed, camera or fall. Input is reached through
 * static calls and outlives a test, so the fixture puts it back at the end.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/utils/character/PeCharacter.h"
#include "game/utils/character/PeMobileCharacter.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/support/SceneFixture.h"

using PellanUtils::Character::PeCharacter;
using PellanUtils::Character::PeMobileCharacter;

namespace {

class Characters : public testing_support::SceneFixture {
protected:
    ~Characters() override
    {
        // A key left down here would still be held when the next test in this process starts.
        for (engine::Key k : {engine::Key::W, engine::Key::D, engine::Key::Space, engine::Key::LeftShift, engine::Key::LeftControl})
            engine::Input::InjectKey(k, false);
        engine::Input::LockCursor(false);
    }
    void Floor()
    {
        auto& floor = scene().CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
    }
    // The character is added last, when its body, capsule and camera children are in place. The
    // cameras sit at local heights 1, 2 and so on, so the height tells which one was taken.
    PeCharacter& FirstPerson(int cameras = 0, engine::Vec3 at = {5, 0.05f, 3})
    {
        engine::Scene::BuildScope build(scene());
        auto& object = scene().CreateObject("Walker");
        object.transform().SetPosition(at);
        object.AddComponent<engine::Rigidbody>().mass = 4;
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        for (int i = 0; i < cameras; ++i) {
            auto& cam = scene().CreateObject("Cam" + std::to_string(i), &object);
            cam.transform().SetLocalPosition({0, 1.0f + float(i), 0});
            cam.AddComponent<engine::Camera>();
        }
        return object.AddComponent<PeCharacter>();
    }
    static void Hold(engine::Key key, bool down = true) { engine::Input::InjectKey(key, down); }
};

}  // namespace

TEST_F(Characters, TheFirstPersonCameraIsTheFirstCameraChildOrOneMadeAtEyeHeight)
{
    struct Case {
        int cameras;
        std::string name;
        float eye;
    };
    for (Case c : {Case{0, "Camera", PeCharacter::kEyeHeight}, Case{2, "Cam0", 1.0f}}) {
        PeCharacter& walker = FirstPerson(c.cameras);
        StepFrames(1);
        ASSERT_NE(walker.currentCamera, nullptr);
        EXPECT_EQ(walker.currentCamera->gameObject().name, c.name);
        EXPECT_FLOAT_EQ(walker.oldCameraPos.y, c.eye) << "not the character's own place, " << c.name;
        // The walker stands at x = 5, so 0 shows that the stored position is relative to the
        // character and not to the world.
        EXPECT_FLOAT_EQ(walker.oldCameraPos.x, 0);
        EXPECT_EQ(walker.gameObject().tag, "Player");
        EXPECT_TRUE(engine::Input::cursorLocked());
        // The walker stays in the scene, so it is switched off before the next case builds another
        // that reads the same input.
        walker.gameObject().SetActive(false);
    }
}

TEST_F(Characters, AfterAJumpTheWalkerMovesAtHalfTheDuckedSpeedEvenRunning)
{
    Floor();
    PeCharacter& walker = FirstPerson();
    Hold(engine::Key::W);
    Hold(engine::Key::LeftShift);
    Step(0.2);
    EXPECT_FLOAT_EQ(walker.currentSpeed, 13);
    Hold(engine::Key::Space);
    Step(0.06);
    // Let go early, so that a held key plays no part when the walker lands within the next 0.8 s.
    Hold(engine::Key::Space, false);
    EXPECT_FALSE(walker.canJump);
    // Shift is still down, yet the speed drops from 13 to 5 for as long as the walker cannot jump.
    EXPECT_FLOAT_EQ(walker.currentSpeed, 5);
    Step(0.8);
    EXPECT_TRUE(walker.canJump);
    EXPECT_FLOAT_EQ(walker.currentSpeed, 13);
}

TEST_F(Characters, DuckingLowersTheEyeToAThirdAndNarrowsTheView)
{
    Floor();
    PeCharacter& walker = FirstPerson();
    Hold(engine::Key::LeftControl);
    Step(3);
    EXPECT_NEAR(walker.currentCamera->transform().localPosition().y, PeCharacter::kEyeHeight / 3, 1e-3f);
    EXPECT_NEAR(walker.currentCamera->fieldOfView, 55, 1e-2f);
}

TEST_F(Characters, MouseMotionOfEveryFrameCountsOnceAndTheLookStaysWithinItsLimit)
{
    PeCharacter& walker = FirstPerson();
    // One frame first, so that the walker has started before any motion arrives.
    StepFrames(1, 1.0 / 150);
    // Thirty frames at 150 a second with ten pixels of motion each: ten physics steps.
    for (int i = 0; i < 30; ++i) {
        engine::Input::InjectMouseMotion({10, 0});
        StepFrames(1, 1.0 / 150);
    }
    StepFrames(3, 1.0 / 150);   // the last frames' motion waits for the next step
    // Ten pixels count as 1.0 before smoothing, so thirty frames make 30. Reading just the frame
    // in which a physics step falls would give a third of that.
    EXPECT_NEAR(walker.currentRot.y, 30 * 1.0f * walker.rotationSmoothness, 1e-2f) << "no frame's motion lost or repeated";
    for (int i = 0; i < 60; ++i) {
        engine::Input::InjectMouseMotion({0, -200});
        StepFrames(1, 1.0 / 150);
    }
    EXPECT_FLOAT_EQ(walker.currentCameraRot.x, 30);
}

TEST_F(Characters, TheJoystickFigureStopsAtOnceWhenLetGoButKeepsFalling)
{
    auto& canvas = scene().CreateObject("Stick");
    canvas.AddComponent<engine::FloatingJoystick>();
    PellanUtils::Character::MobileCharacterData data;
    data.movementSpeed = {{6, 0}};
    auto& object = scene().CreateObject("Figure");
    // This test has no floor: the figure falls throughout, which lets the last checks tell a stop
    // of the sideways motion from a stop of the whole body.
    object.transform().SetPosition({0, 20, 0});
    object.AddComponent<engine::Rigidbody>();
    auto& figure = object.AddComponent<PeMobileCharacter>();
    figure.characterData = &data;
    Hold(engine::Key::D);
    Step(1);
    EXPECT_FLOAT_EQ(figure.movementSpeed, 6);
    // The horizontal length is measured and not one axis, so the check does not depend on which
    // way the push is turned.
    EXPECT_GT(glm::length(glm::vec2(object.GetComponent<engine::Rigidbody>()->velocity().x, object.GetComponent<engine::Rigidbody>()->velocity().z)), 3);
    Hold(engine::Key::D, false);
    StepFrames(2);
    const engine::Vec3 v = object.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    EXPECT_LT(v.y, -5) << "falling at about the data's gravity";
}
