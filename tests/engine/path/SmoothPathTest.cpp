/*
 * Checks a curve through waypoints by evaluating it and comparing with points and lengths worked
 * out by hand. The tests change the waypoint list directly and ask again with no call in between,
 * so the answers have to follow the list as it stands at each query. Waypoints are local to the
 * object, while evaluated positions are in world space.
 */
#include "engine/path/SmoothPath.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class SmoothPathTest : public testing_support::SceneFixture {
protected:
    SmoothPath& MakePath(std::vector<Vec3> points)
    {
        auto& path = scene().CreateObject("Path").AddComponent<SmoothPath>();
        path.waypoints = std::move(points);
        return path;
    }
};

TEST_F(SmoothPathTest, CurvePassesThroughEveryWaypointInWorldSpace)
{
    // The third and fourth points are only 0.2 apart between legs of 3 and 4 units, so the curve
    // is also tried with very uneven spacing.
    SmoothPath& path = MakePath({{0, 0, 0}, {2, 0, 1}, {3, 1, 4}, {3, 1, 4.2f}, {-1, 0, 6}});
    path.transform().SetPosition({5, 0, -2});
    path.transform().SetEulerAngles({0, 90, 0});

    EXPECT_LT(Math::Distance(path.EvaluatePosition(0, PositionUnits::Normalized), path.transform().TransformPoint(path.waypoints.front())), 1e-4f);
    EXPECT_LT(Math::Distance(path.EvaluatePosition(1, PositionUnits::Normalized), path.transform().TransformPoint(path.waypoints.back())), 1e-4f);
    for (const Vec3& w : path.waypoints) {
        Vec3 world = path.transform().TransformPoint(w);
        float nearest = 1e9f;
        // The position of a middle waypoint along the curve isn't known, so the nearest of many
        // samples is used. The legs add up to a little over 10, which puts samples about 0.003
        // apart, well within the 0.01 allowed.
        for (int i = 0; i <= 4000; ++i) nearest = std::min(nearest, Math::Distance(path.EvaluatePosition(i / 4000.0f, PositionUnits::Normalized), world));
        EXPECT_LT(nearest, 0.01f) << "waypoint " << w.x << "," << w.y << "," << w.z;
    }
}

TEST_F(SmoothPathTest, LengthIsTheArcLengthAndFollowsEditedWaypoints)
{
    SmoothPath& path = MakePath({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(path.PathLength(), 10.0f, 1e-4f);

    // A quarter circle of radius 4 through five points: the curve hugs the arc.
    path.waypoints.clear();
    for (int i = 0; i <= 4; ++i) {
        float a = i * Math::Pi / 8;
        path.waypoints.push_back({4 * std::cos(a), 0, 4 * std::sin(a)});
    }
    // A quarter of 2 * Pi * 4 is about 6.283. Four straight chords would give only 6.243, so the
    // tolerance of 0.02 tells a curve from a chain of chords.
    EXPECT_NEAR(path.PathLength(), 2 * Math::Pi, 0.02f);

    path.waypoints.push_back({0, 0, 9});
    // The arc ended at z = 4, so the new point at z = 9 adds 5; the wider tolerance leaves room
    // for the bend where they join.
    EXPECT_NEAR(path.PathLength(), 2 * Math::Pi + 5, 0.1f);
}

TEST_F(SmoothPathTest, EvenPositionsAreEvenDistancesAndTangentFollowsTheCurve)
{
    SmoothPath& path = MakePath({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    // The legs are 1 and 9 long, so a position shared out evenly per leg would miss these points;
    // 0.75 of the length of 10 is x = 7.5.
    EXPECT_LT(Math::Distance(path.EvaluatePosition(2.5f, PositionUnits::Distance), {2.5f, 0, 0}), 1e-3f);
    EXPECT_LT(Math::Distance(path.EvaluatePosition(0.75f, PositionUnits::Normalized), {7.5f, 0, 0}), 1e-3f);
    EXPECT_LT(Math::Distance(path.EvaluateTangentAtDistance(5), {1, 0, 0}), 1e-3f);
    EXPECT_LT(Math::Distance(path.EvaluateOrientationAtDistance(5) * Math::Forward, {1, 0, 0}), 1e-3f);
    // Past either end stays on the end.
    EXPECT_LT(Math::Distance(path.EvaluatePosition(-3, PositionUnits::Distance), {0, 0, 0}), 1e-4f);
    EXPECT_LT(Math::Distance(path.EvaluatePosition(2, PositionUnits::Normalized), {10, 0, 0}), 1e-4f);
}

TEST_F(SmoothPathTest, PathWithTooFewWaypointsStaysPut)
{
    SmoothPath& path = MakePath({});
    path.transform().SetPosition({1, 2, 3});
    EXPECT_EQ(path.PathLength(), 0.0f);
    EXPECT_EQ(path.EvaluatePosition(0.5f, PositionUnits::Normalized), Vec3(1, 2, 3));
    path.waypoints = {{1, 0, 0}};
    // A single waypoint is still taken through the transform: (1, 2, 3) + (1, 0, 0).
    EXPECT_EQ(path.EvaluatePosition(0.5f, PositionUnits::Normalized), Vec3(2, 2, 3));
}

}  // namespace
