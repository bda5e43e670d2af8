/*
 * Checks the factory layout: where the props stand, whether the built-in defaults equal the
 * shipped file, how faults are reported, and which file decides the money pile's place. Reading a
 * layout needs the production lines first, because places are checked against the floor those
 * lines take up. The tests therefore read the lines from the shipped tuning and pass them on with
 * the layout. The last test goes through ReadGameScene instead, since the rule it checks involves
 * both files.
 */
#include "game/scene/assets/LayoutAssets.h"

#include <gtest/gtest.h>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/assets/LineAssets.h"
#include "game/scene/assets/LineLayout.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/AssetFaults.h"

namespace {

// Gives the layout tests the lines of the shipped tuning, so that they work with the factory the
// game really has.
Scenes::LineAssets ShippedLines()
{
    return Scenes::LineAssets::Read(Scenes::JsonNode::FromText(testing_support::ShippedAsset("tuning.json"), "assets/tuning.json"));
}

// Props are looks without colliders: inside the halls a figure would walk through them.
TEST(LayoutAssets, TheShippedPropsStandOutsideTheFactoryFloor)
{
    const auto lines = ShippedLines();
    const auto layout = Scenes::LayoutAssets::Read(Scenes::JsonNode::FromText(testing_support::ShippedAsset("factory.json"), "assets/factory.json"), lines);
    // The span gives two opposite corners, `low` with the smaller x and z and `high` with the
    // larger, and takes in the floor's margins as well as the lines.
    const auto [low, high] = Scenes::FactoryFloorSpan(lines.lines, layout.floor);
    // Without this an empty list would pass, as the loop below would have nothing to check.
    EXPECT_FALSE(layout.props.empty());
    for (const Scenes::PropPlacement& prop : layout.props) {
        // The floor is widened by 2 m on each side. For a floor from x -14 to 30, a prop at x -15
        // still counts as inside when its z is in range too, while one at x -16 is just outside.
        // Only the prop's own point is tested, not its size.
        const bool inside = prop.at.x > low.x - 2 && prop.at.x < high.x + 2 && prop.at.z > low.z - 2 && prop.at.z < high.z + 2;
        EXPECT_FALSE(inside) << prop.model << " at " << prop.at.x << ", " << prop.at.z;
    }
}

// The layout's built-in values are what tests that build a line by hand stand on: they
// must be the shipped factory's, or those tests check a factory the game no longer has.
TEST(LayoutAssets, TheBuiltInArrangementIsTheShippedOne)
{
    const auto layout = Scenes::LayoutAssets::Read(Scenes::JsonNode::FromText(testing_support::ShippedAsset("factory.json"), "assets/factory.json"), ShippedLines());
    // Default construction reads no file, so this holds just the values written in the code.
    const Scenes::LayoutAssets builtIn;
    using Scenes::LineLayout;
    // Pointers to members let one loop compare all these places and name the one that differs. A
    // place added to LineLayout is not compared until it is listed here.
    const std::pair<const char*, engine::Vec3 LineLayout::*> parts[] = {
        {"pile", &LineLayout::pile}, {"grinder", &LineLayout::grinder}, {"output", &LineLayout::output},
        {"lift", &LineLayout::lift}, {"machine", &LineLayout::machine}, {"grinderStation", &LineLayout::grinderStation},
        {"liftStation", &LineLayout::liftStation}, {"carStation", &LineLayout::carStation}, {"opener", &LineLayout::opener},
        {"junkWorker", &LineLayout::junkWorker}, {"boxWorker", &LineLayout::boxWorker}, {"sellArea", &LineLayout::sellArea},
        {"moneyArea", &LineLayout::moneyArea}, {"customers", &LineLayout::customers}, {"desk", &LineLayout::desk},
        {"deskOpener", &LineLayout::deskOpener}, {"workFloorFrom", &LineLayout::workFloorFrom}, {"workFloorTo", &LineLayout::workFloorTo},
    };
    // Compared exactly, without a tolerance, so moving a place in factory.json means changing its
    // built-in value too.
    for (const auto& [name, part] : parts) EXPECT_EQ(layout.line.*part, builtIn.line.*part) << "line." << name;
    // The shapes mix plain numbers, points and lists of paths, so they do not fit the table of
    // Vec3 members and are compared one by one.
    const Scenes::LineShapes &shapes = layout.line.shapes, &builtInShapes = builtIn.line.shapes;
    EXPECT_EQ(shapes.binSize, builtInShapes.binSize);
    EXPECT_EQ(shapes.binWall, builtInShapes.binWall);
    EXPECT_EQ(shapes.spreaderAt, builtInShapes.spreaderAt);
    EXPECT_EQ(shapes.spreaderSide, builtInShapes.spreaderSide);
    EXPECT_EQ(shapes.pileIn, builtInShapes.pileIn);
    EXPECT_EQ(shapes.slotAcross, builtInShapes.slotAcross);
    EXPECT_EQ(shapes.slotAlong, builtInShapes.slotAlong);
    EXPECT_EQ(shapes.boxPaths, builtInShapes.boxPaths);
    // From here on come the values that belong to the whole factory and not to a single line.
    EXPECT_EQ(layout.floor.left, builtIn.floor.left);
    EXPECT_EQ(layout.floor.right, builtIn.floor.right);
    EXPECT_EQ(layout.floor.back, builtIn.floor.back);
    EXPECT_EQ(layout.floor.front, builtIn.floor.front);
    EXPECT_EQ(layout.hall.wallZ, builtIn.hall.wallZ);
    EXPECT_EQ(layout.hall.doorX, builtIn.hall.doorX);
    EXPECT_EQ(layout.hall.opener, builtIn.hall.opener);
    EXPECT_EQ(layout.playerStart, builtIn.playerStart);
    EXPECT_EQ(layout.playerPanelZone, builtIn.playerPanelZone);
    EXPECT_EQ(layout.workerPanelZone, builtIn.workerPanelZone);
    EXPECT_EQ(layout.moneyPile, builtIn.moneyPile);
    EXPECT_EQ(layout.carriedStack.at, builtIn.carriedStack.at);
    EXPECT_EQ(layout.carriedStack.step, builtIn.carriedStack.step);
}

// Each row changes one thing in the shipped layout. Places are offsets, so the sum decides: the
// desk stands at 20.5 + 2.6 = 23.1, and an opener 8 m further lands at 31.1, past the floor's edge
// at 30. The bin is 3 m wide, so walls of 1.5 m on both sides leave 3 - 2 * 1.5 = 0 m inside,
// while walls of 0.2 m leave 1.5 - 0.2 = 1.3 m from the middle, which a path point at 1.4 exceeds.
// Entries under "areas" override the line's places for one area.
TEST(LayoutAssets, AFaultyLayoutStopsStartUpNamingItsPath)
{
    // The shipped floor runs from x -14 to 30 and z -62 to 14.
    testing_support::ExpectFaults("factory.json", {
        {"/line/liftStation", "[1, 2]", "line.liftStation: expected three numbers"},
        {"/line/machine", "-", "line.machine: missing"},
        {"/line/pile", "[-30, 0, 0]", "line.pile: puts area 0's pile off the factory floor (x -14 to 30, z -62 to 14)"},
        // Measured from the desk, which stands 2.6 m along from the sell area at 20.5.
        {"/line/deskOpener", "[8, 0, 0]", "line.deskOpener: puts area 0's deskOpener off the factory floor"},
        {"/areas", R"([{"areaId": 3, "desk": [0, 0, -40]}])", "areas[0].desk: puts area 3's desk off the factory floor"},
        // The workers' floor runs from x -11 to 12 round each line.
        {"/line/lift", "[13, 0, 0]", "line.lift: puts area 0's lift off its workers' floor (x -11 to 12, z -4.5 to 3.5)"},
        {"/areas", R"([{"areaId": 1, "workFloorFrom": [-11, 0, -5], "pile": [-7, 0, -5.5]}])", "areas[0].pile: puts area 1's pile off its workers' floor"},
        {"/line/workFloorTo", "[-12, 0, 3.5]", "line.workFloorTo: expected the far corner of area 0's workers' floor, past workFloorFrom"},
        {"/areas", R"([{"areaId": 7}])", "areas[0].areaId: expected an integer from 0 to 3"},
        {"/areas", R"([{"areaId": 1}, {"areaId": 1, "pile": [-6, 0, 0]}])", "areas[1].areaId: this area is already listed"},
        {"/areas", R"([{"areaId": 2, "grinder": "left"}])", "areas[0].grinder: expected an array"},
        {"/floor/right", "-1", "floor.right: expected a number from 0 to 1000"},
        {"/hall/wallZ", "20", "hall.wallZ: the wall must cross the factory floor"},
        {"/hall/doorX", "29", "hall.doorX: the door must lie within the wall"},
        {"/hall/opener", "[0, 0, 90]", "hall.opener: puts the door's pay spot off the factory floor"},
        {"/playerStart", "[100, 0, 0]", "playerStart: expected a point on the factory floor"},
        {"/panelZones/workers", "-", "panelZones.workers: missing"},
        {"/moneyPile", "[8, 0, 40]", "moneyPile: expected a point on the factory floor"},
        {"/shapes/bin/size", "[3, 0, 3]", "shapes.bin.size: expected the floor's width, the walls' height and the floor's depth, each above 0"},
        {"/shapes/bin/wall", "1.5", "shapes.bin.wall: the walls leave no room inside the bin"},
        // The bin is 3 m across with walls 0.2 m thick: inside, 1.3 m either way of its middle.
        {"/shapes/bin/path/3", "[0, 2.5, 1.4]", "shapes.bin.path[3]: the pieces must be let go over the bin, inside its walls"},
        {"/shapes/bin/path", "[[0, 2.5, 0]]", "shapes.bin.path: expected a path of two points or more"},
        {"/shapes/bin/spreader/side", "0", "shapes.bin.spreader.side: expected a number from 0.01 to 10"},
        {"/shapes/outputSlots/along", "-", "shapes.outputSlots.along: missing"},
        {"/shapes/boxPaths", "[]", "shapes.boxPaths: needs at least one path"},
        {"/carriedStack/step", "0", "carriedStack.step: expected a number from 0.05 to 2"},
        {"/carriedStack/at", "-", "carriedStack.at: missing"},
        {"/shapes/boxPaths/1/2", "[3.2, 0.35]", "shapes.boxPaths[1][2]: expected three numbers"},
        {"/moneyPile", "-", "moneyPile: missing"},
        {"/props/1/model", R"("castle")", "props[1].model: expected the name of a model in assets/models"},
        {"/props/1/model", "7", "props[1].model: expected a string"},
        {"/props/2/at", "[1, 2]", "props[2].at: expected three numbers"},
        {"/props/2/at/1", R"("up")", "props[2].at[1]: expected a number"},
        {"/props/0/turn", R"("left")", "props[0].turn: expected a number"},
        {"/props", "{}", "props: expected an array"},
    }, [lines = ShippedLines()](const Scenes::JsonNode& layout) { Scenes::LayoutAssets::Read(layout, lines); });
}

// The money pile's place moved from the tuning's ads to the layout; a tuning file from
// before still gives it there, and it still counts, over the layout's or without one.
TEST(LayoutAssets, AnOlderTuningStillPlacesTheMoneyPile)
{
    // Puts the position back where older files had it, with a value that differs from the layout's
    // so the two can be told apart.
    const std::string older = testing_support::WithChange(testing_support::ShippedAsset("tuning.json"), "/ads/moneyPile/position", "[5, 0, 6]");
    const std::string shippedLayout = testing_support::ShippedAsset("factory.json");
    // The first layout has its own place for the pile and the second has none. A layout without
    // one is refused when read alone, as the table above shows, but here the tuning fills the gap.
    for (const std::string& layout : {shippedLayout, testing_support::WithChange(shippedLayout, "/moneyPile", "-")}) {
        const auto data = Scenes::ReadGameScene(Scenes::JsonNode::FromText(older, "assets/tuning.json"), Scenes::JsonNode::FromText(layout, "assets/factory.json"));
        // The same result is expected both times: the tuning's place wins over the layout's and
        // also stands in for a missing one.
        EXPECT_EQ(data.layout.moneyPile, engine::Vec3(5, 0, 6));
    }
    // The counterpart: with the tuning left as shipped, the layout's own place must come through.
    // This shows that the position above came from the edit.
    const auto shipped = Scenes::ReadGameScene(Scenes::JsonNode::FromText(testing_support::ShippedAsset("tuning.json"), "assets/tuning.json"),
                                               Scenes::JsonNode::FromText(shippedLayout, "assets/factory.json"));
    EXPECT_EQ(shipped.layout.moneyPile, engine::Vec3(8, 0, 8));
}

}  // namespace
