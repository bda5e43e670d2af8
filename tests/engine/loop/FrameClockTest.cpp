/*
 * Runs one two-second frame among normal ones and checks that game time is capped while the
 * physics clock stays in step with it.
 */
#include "tests/support/SceneFixture.h"

namespace {

class FrameClock : public testing_support::SceneFixture {};

TEST_F(FrameClock, AHitchAdvancesGameTimeAndPhysicsTimeTogether)
{
    StepFrames(5);
    app.Frame(2.0);   // a long hitch: a window dragged, a debugger break
    EXPECT_NEAR(engine::Time::deltaTimeAsDouble(), 1.0 / 3.0, 1e-6) << "game time moves at most a third of a second a frame";
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 2.0f, 1e-6f) << "real time still says what happened";
    StepFrames(5);
    // Physics may trail game time by less than one fixed step; the small negative bound allows for
    // rounding.
    EXPECT_LT(engine::Time::timeAsDouble() - engine::Time::fixedTime(), engine::Time::fixedDeltaTimeAsDouble());
    EXPECT_GE(engine::Time::timeAsDouble() - engine::Time::fixedTime(), -1e-9);
}

}  // namespace
