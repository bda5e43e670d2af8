/*
 * Drives carts along a four-point curve and checks where they stand after a given time, in both
 * position units. The fixture makes a new path for each test and hands it to the carts, so the
 * tests take lengths and end points from the path itself.
 */
#include "engine/path/PathCart.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class PathCartTest : public testing_support::SceneFixture {
protected:
    SmoothPath* path = nullptr;

    void SetUp() override
    {
        path = &scene().CreateObject("Path").AddComponent<SmoothPath>();
        path->waypoints = {{0, 0, 0}, {2, 0, 1}, {4, 1, 1}, {6, 0, 3}};
        // The offset keeps local and world space apart: a cart placed on untransformed waypoints
        // would be 10 off along z.
        path->transform().SetPosition({0, 0, 10});
    }

    PathCart& MakeCart(PositionUnits units, float speed)
    {
        auto& cart = scene().CreateObject("Cart").AddComponent<PathCart>();
        cart.path = path;
        cart.positionUnits = units;
        cart.speed = speed;
        return cart;
    }
};

TEST_F(PathCartTest, CartStopsExactlyAtTheEndInEitherUnit)
{
    PathCart& pieceCart = MakeCart(PositionUnits::Normalized, 2);
    PathCart& boxCart = MakeCart(PositionUnits::Distance, 2);
    float length = path->PathLength();

    // Speed is distance per second in both units: halfway after half the ride.
    Step(length / 2 / 2);
    EXPECT_NEAR(pieceCart.position, 0.5f, 0.03f);
    EXPECT_NEAR(boxCart.position, length / 2, 0.03f * length);

    // At speed 2 this is worth a whole length on top of the half already done, so the carts would
    // reach 1.5 lengths if they were not held at the end.
    Step(length / 2);
    EXPECT_EQ(pieceCart.position, 1.0f);
    EXPECT_EQ(boxCart.position, length);
    Vec3 end = path->transform().TransformPoint(path->waypoints.back());
    EXPECT_LT(Math::Distance(pieceCart.transform().position(), end), 1e-4f);
    EXPECT_LT(Math::Distance(boxCart.transform().position(), end), 1e-4f);

    // In 0.1 seconds this asks for 10 units back. The path's straight legs add up to about 7.5, so
    // the cart runs into the start.
    boxCart.speed = -100;
    Step(0.1);
    EXPECT_EQ(boxCart.position, 0.0f);
}

TEST_F(PathCartTest, SetPositionLandsOnTheCurveAtOnce)
{
    struct Case {
        PositionUnits units;
        float position;
        float distance;
    };
    float length = path->PathLength();
    // The last two rows lie off the path: 7 normalized ends at the full length, and a distance of
    // -1 ends at 0.
    for (Case c : {Case{PositionUnits::Distance, 3, 3}, Case{PositionUnits::Normalized, 0.25f, 0.25f * length},
                   Case{PositionUnits::Normalized, 7, length}, Case{PositionUnits::Distance, -1, 0}}) {
        PathCart& cart = MakeCart(c.units, 0);
        // Under the path's offset object, a world point written as a local position would land 10
        // off.
        cart.gameObject().SetParent(&path->gameObject());
        cart.SetPosition(c.position);
        EXPECT_LT(Math::Distance(cart.transform().position(), path->EvaluatePositionAtDistance(c.distance)), 1e-4f);
        EXPECT_NEAR(path->ToDistance(cart.position, c.units), c.distance, 1e-3f);
        StepFrames(2);
        EXPECT_LT(Math::Distance(cart.transform().position(), path->EvaluatePositionAtDistance(c.distance)), 1e-4f);
    }
}

TEST_F(PathCartTest, CartWaitsWhileTimeIsFrozenOrItIsOff)
{
    PathCart& cart = MakeCart(PositionUnits::Distance, 1);
    cart.SetEnabled(false);
    Step(0.5);
    EXPECT_EQ(cart.position, 0.0f);
    cart.SetEnabled(true);
    Time::SetTimeScale(0);
    StepFrames(10);
    EXPECT_EQ(cart.position, 0.0f);
    Time::SetTimeScale(1);
    Step(0.5);
    // The half second spent switched off must not be made up, or the cart would stand at 1.0.
    EXPECT_NEAR(cart.position, 0.5f, 0.021f);
}

}  // namespace
