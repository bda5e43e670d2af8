#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"

using engine::NavGeometry;
using engine::NavMesh;
using engine::NavMeshSettings;
using engine::OrientedBox;
using engine::Quat;
using engine::Vec3;

namespace {

OrientedBox Box(Vec3 center, Vec3 size, float turnDegrees = 0)
{
    return {center, engine::Math::AngleAxis(turnDegrees, engine::Math::Up), size * 0.5f};
}

// A 20 x 20 floor with its top at y = 0.
OrientedBox PlainFloor() { return Box({0, -0.5f, 0}, {20, 1, 20}); }

}  // namespace

TEST(NavMesh, FloorIsWalkableOnItsTopAndObstaclesAreNot)
{
    NavGeometry g;
    g.AddFloor(PlainFloor());
    g.AddObstacle(Box({0, 1, 0}, {2, 2, 2}));
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, NavMeshSettings{}));
    EXPECT_GT(mesh.polygonCount(), 0);

    auto onFloor = mesh.Nearest({5, 0.5f, 5}, 1.0f);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->position.x, 5, 1e-3);
    EXPECT_NEAR(onFloor->position.z, 5, 1e-3);
    EXPECT_NEAR(onFloor->position.y, 0, 0.02);   // on the top, not a cell above it

    // The crate's footprint, grown by the agent radius, is not walkable.
    auto fromCrate = mesh.Nearest({0.2f, 0, 0.1f}, 3.0f);
    ASSERT_TRUE(fromCrate);
    EXPECT_GE(std::max(std::abs(fromCrate->position.x), std::abs(fromCrate->position.z)), 1.4f);

    // The walkable floor ends short of x = 10 (the edge less the radius): a search from
    // beyond reaches it only if the search box does.
    EXPECT_FALSE(mesh.Nearest({10.5f, 0, 0}, 1.0f));
    EXPECT_FALSE(mesh.Nearest({10.5f, 0, 10.5f}, 1.0f));
    auto fromBeyond = mesh.Nearest({10.5f, 0, 0}, 2.0f);
    ASSERT_TRUE(fromBeyond);
    EXPECT_LT(fromBeyond->position.x, 10.0f);
    EXPECT_GT(fromBeyond->position.x, 9.0f);
}

TEST(NavMesh, FloorsAreWalkedWhereverTheyStandAndHoweverWound)
{
    struct Case {
        const char* name;
        NavGeometry geometry;
        Vec3 probe;   // a point on the floor's top, and only on it
    };
    Case cases[4] = {{"raised", {}, {3, 2, 3}}, {"turned", {}, {5.6f, 0, 0}}, {"triangles", {}, {2, 0, 2}},
                     {"second floor", {}, {25, 1, 0}}};
    cases[0].geometry.AddFloor(Box({0, 1.5f, 0}, {10, 1, 10}));
    cases[1].geometry.AddFloor(Box({0, -0.5f, 0}, {10, 1, 10}, 45));   // its corner reaches x = 7.07
    // Both windings: a floor triangle is walked on from above either way.
    cases[2].geometry.AddFloorTriangle({-5, 0, -5}, {5, 0, -5}, {5, 0, 5});
    cases[2].geometry.AddFloorTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5});
    cases[3].geometry.AddFloor(PlainFloor());
    cases[3].geometry.AddFloor(Box({25, 0.5f, 0}, {10, 1, 10}));
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        ASSERT_TRUE(mesh.Build(c.geometry, NavMeshSettings{}));
        auto at = mesh.Nearest(c.probe, 0.5f);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->position.x, c.probe.x, 1e-3);
        EXPECT_NEAR(at->position.z, c.probe.z, 1e-3);
        EXPECT_NEAR(at->position.y, c.probe.y, 0.21);   // within a cell of the top
    }
}

TEST(NavMesh, NothingToWalkOnFailsWithAReason)
{
    struct Case {
        const char* name;
        NavGeometry geometry;
        const char* reason;
    };
    Case cases[3] = {{"no floor", {}, "no floor"}, {"covered", {}, "nothing walkable"}, {"too steep", {}, "nothing walkable"}};
    cases[0].geometry.AddObstacle(Box({0, 1, 0}, {2, 2, 2}));
    cases[1].geometry.AddFloor(PlainFloor());
    cases[1].geometry.AddObstacle(Box({0, 1, 0}, {22, 2, 22}));
    cases[2].geometry.AddFloor({{0, 0, 0}, engine::Math::AngleAxis(60, engine::Math::Right), {10, 0.5f, 10}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        NavMesh mesh;
        EXPECT_FALSE(mesh.Build(c.geometry, NavMeshSettings{}));
        EXPECT_FALSE(mesh.isBuilt());
        EXPECT_FALSE(mesh.Nearest({0, 0, 0}, 10));
        EXPECT_TRUE(log.Contains(c.reason)) << (log.lines().empty() ? "(no log line)" : log.lines().back().text);
    }
}

TEST(NavMesh, PathsGoRoundWallsAndEndAtTheNearestReachablePoint)
{
    NavGeometry g;
    g.AddFloor(PlainFloor());
    g.AddObstacle(Box({0, 1, -2}, {1, 2, 16}));   // a wall from z = -10 to 6 across the way
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, NavMeshSettings{}));

    auto path = mesh.FindPath({-5, 0, 0}, {5, 0, 0}, 1.0f);
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.front().x, -5, 1e-3);
    EXPECT_NEAR(path.back().x, 5, 1e-3);
    bool round = false;
    for (const Vec3& corner : path) round = round || corner.z > 6;
    EXPECT_TRUE(round) << "the way round is past the wall's open end";

    // A goal inside the wall: the walk ends beside it.
    auto blocked = mesh.FindPath({-5, 0, 0}, {0, 0, 0}, 3.0f);
    ASSERT_FALSE(blocked.empty());
    EXPECT_GE(std::abs(blocked.back().x), 0.9f);
    EXPECT_TRUE(mesh.FindPath({-5, 0, 0}, {50, 0, 0}, 1.0f).empty()) << "off the mesh";
}

TEST(NavMesh, AChangeRebuildsOnlyTheTilesItTouchesOneAtATimeWhileTheRestStayInUse)
{
    // A 60 x 20 floor: tiles of 9.6 m, six and more along x. The wall goes up across the
    // way near x = 0 and comes down again.
    NavGeometry open;
    open.AddFloor(Box({0, -0.5f, 0}, {60, 1, 20}));
    NavGeometry walled = open;
    walled.AddObstacle(Box({0, 1, -2}, {1, 2, 16}));
    const NavMeshSettings settings;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(open, settings));
    const int tiles = mesh.tileCount();
    ASSERT_GE(tiles, 14);
    auto straight = [&] { return mesh.FindPath({-5, 0, 0}, {5, 0, 0}, 1.0f).size() == 2; };
    ASSERT_TRUE(straight());
    const auto far = mesh.Nearest({-25, 0, 0}, 0.5f);
    ASSERT_TRUE(far);

    EXPECT_FALSE(mesh.Update(walled, NavMeshSettings{.agentRadius = 0.3f})) << "other settings need a whole build";
    EXPECT_EQ(mesh.pendingTiles(), 0);
    ASSERT_TRUE(mesh.Update(walled, settings));
    const int queued = mesh.pendingTiles();
    EXPECT_GT(queued, 0);
    EXPECT_LE(queued, 6) << "only the tiles round the wall";
    EXPECT_TRUE(straight()) << "the old tiles stay in use until rebuilt";
    int built = 0;
    while (mesh.BuildNextTile()) ++built;
    EXPECT_EQ(built, queued);
    EXPECT_FALSE(straight());
    bool round = false;
    for (const Vec3& corner : mesh.FindPath({-5, 0, 0}, {5, 0, 0}, 1.0f)) round = round || corner.z > 6;
    EXPECT_TRUE(round);
    EXPECT_EQ(mesh.tileCount(), tiles);
    auto stillFar = mesh.Nearest({-25, 0, 0}, 0.5f);
    ASSERT_TRUE(stillFar);
    EXPECT_EQ(stillFar->polygon, far->polygon) << "a tile away from the wall was not rebuilt";

    // The same geometry again changes nothing; the wall taken away rebuilds the same tiles.
    ASSERT_TRUE(mesh.Update(walled, settings));
    EXPECT_EQ(mesh.pendingTiles(), 0);
    ASSERT_TRUE(mesh.Update(open, settings));
    EXPECT_EQ(mesh.pendingTiles(), queued);
    while (mesh.BuildNextTile()) {
    }
    EXPECT_TRUE(straight());

    // A floor that grows gains tiles; one that shrinks drops them.
    NavGeometry longer = open;
    longer.AddFloor(Box({45, -0.5f, 0}, {30, 1, 20}));
    ASSERT_TRUE(mesh.Update(longer, settings));
    while (mesh.BuildNextTile()) {
    }
    EXPECT_GT(mesh.tileCount(), tiles);
    EXPECT_TRUE(mesh.Nearest({50, 0, 0}, 0.5f));
    ASSERT_TRUE(mesh.Update(open, settings));
    while (mesh.BuildNextTile()) {
    }
    EXPECT_EQ(mesh.tileCount(), tiles);
    EXPECT_FALSE(mesh.Nearest({50, 0, 0}, 0.5f));
}
