/*
 * Checks how a listener turns a place in the world into a gain and a pan, and which listener is
 * the current one. Hear is asked directly, with no sound played: the gain follows the distance
 * from the listener's own object, the pan the transform set as facing. The current listener is
 * static state shared by all of them, changed by switching their objects on and off.
 */
#include "engine/anim/AudioListener.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class AudioListenerTest : public testing_support::SceneFixture {
protected:
    GameObject& figure = scene().CreateObject("Figure");
    GameObject& camera = scene().CreateObject("Camera");
    // Declared after figure, because members are initialised in that order and this one is added
    // to it.
    AudioListener& ears = figure.AddComponent<AudioListener>();
};

TEST_F(AudioListenerTest, APlacedSoundFadesWithDistanceAndPansToTheSideTheCameraShowsItOn)
{
    // Away from the origin, so that a distance measured from the world's centre instead of the
    // figure would show.
    figure.transform().SetPosition({10, 0, 10});
    // The camera looks the other way: its right is the world's left.
    camera.transform().SetEulerAngles({0, 180, 0});
    ears.facing = &camera.transform();
    ASSERT_EQ(AudioListener::current(), &ears);
    struct Case {
        Vec3 offset;
        float gainMin, gainMax;
        int side;   // -1 left, 0 middle, 1 right
    };
    const Case cases[] = {
        {{0, 0, 0}, 1, 1, 0},
        {{0, 0, 3}, 1, 1, 0},            // within the near distance: full level
        {{-12, 0, 0}, 0.2f, 0.5f, 1},    // world left is the camera's right
        {{12, 0, 0}, 0.2f, 0.5f, -1},
        {{0, 0, 30}, 0.05f, 0.14f, 0},
        {{0, 0, 60}, 0, 0, 0},           // beyond the far distance: silent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x + c.offset.z);
        AudioListener::Heard heard = ears.Hear(figure.transform().position() + c.offset);
        EXPECT_GE(heard.gain, c.gainMin);
        EXPECT_LE(heard.gain, c.gainMax);
        // The sign of pan is the side, so multiplying by side turns both cases into one check:
        // -0.5 on the left gives 0.5.
        if (c.side == 0) EXPECT_NEAR(heard.pan, 0, 1e-4f);
        else EXPECT_GT(heard.pan * float(c.side), 0.3f);
        EXPECT_LE(std::abs(heard.pan), 0.75f);
    }
}

TEST_F(AudioListenerTest, TheLastListenerSwitchedOnHearsAndNoneIsLeftWhenItGoes)
{
    GameObject& other = scene().CreateObject("Other");
    auto& second = other.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::current(), &second);
    // The first listener is still active but does not take over; it has to be switched off and on
    // again to become current.
    other.SetActive(false);
    EXPECT_EQ(AudioListener::current(), nullptr);
    figure.SetActive(false);
    figure.SetActive(true);
    EXPECT_EQ(AudioListener::current(), &ears);
}

TEST_F(AudioListenerTest, ASoundOnTheRightOfTheScreenIsHeardOnTheRight)
{
    // A camera above and behind the figure, looking down at it as the game's follow view does.
    const Vec3 offset{0, 15.5f, 11};
    camera.transform().SetPosition(figure.transform().position() + offset);
    camera.transform().SetRotation(Math::LookRotation(-offset));
    auto& view = camera.AddComponent<Camera>();
    ears.facing = &camera.transform();
    const float middle = view.WorldToScreenPoint(figure.transform().position()).x;
    for (Vec3 way : {Vec3{8, 0, 0}, Vec3{-8, 0, 0}, Vec3{6, 0, 5}, Vec3{-6, 0, -5}, Vec3{5, 0, -6}}) {
        SCOPED_TRACE(way.x * 100 + way.z);
        const Vec3 where = figure.transform().position() + way;
        const float screenSide = view.WorldToScreenPoint(where).x - middle;
        // Makes sure the place is clearly to one side, so that the sign compared next means
        // something.
        ASSERT_GT(std::abs(screenSide), 20.0f);
        // Positive only when both signs agree: -150 pixels with a pan of -0.4 gives 60.
        EXPECT_GT(ears.Hear(where).pan * screenSide, 0.0f);
    }
}

}  // namespace
