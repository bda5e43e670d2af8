/*
 * Turns the layout document into positions for the lines' parts, the dividing wall, the player's
 * start, the panel zones, the money pile and the props. LayoutAssets::Read first derives the
 * floor's extent from the lines' origins, since later checks compare against it. It then reads the
 * shared arrangement, copies it for each listed area and overwrites the parts that area gives.
 * Parts are checked where they end up in the factory, after adding up the offsets they are
 * measured from, and Fail is called on the node a bad value came from.
 */
#include "game/scene/assets/LayoutAssets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/assets/LineAssets.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

namespace {

// One part of a line's arrangement and the part it is measured from (none: the line's origin).
struct Part {
    const char* key;
    engine::Vec3 LineLayout::*at;
    engine::Vec3 LineLayout::*from;
};
// Read walks this table by index, and its order matters twice. A part comes after the one it is
// measured from, so a misplaced sell area is reported itself rather than through its desk.
// workFloorTo stays last because the corner check reports on read.back(). A LineLayout point
// without a row here is neither read nor checked.
constexpr Part kParts[] = {
    {"pile", &LineLayout::pile, nullptr},
    {"grinder", &LineLayout::grinder, nullptr},
    {"output", &LineLayout::output, nullptr},
    {"lift", &LineLayout::lift, nullptr},
    {"machine", &LineLayout::machine, nullptr},
    {"grinderStation", &LineLayout::grinderStation, &LineLayout::grinder},
    {"liftStation", &LineLayout::liftStation, &LineLayout::lift},
    {"carStation", &LineLayout::carStation, &LineLayout::machine},
    {"opener", &LineLayout::opener, nullptr},
    {"junkWorker", &LineLayout::junkWorker, nullptr},
    {"boxWorker", &LineLayout::boxWorker, nullptr},
    {"sellArea", &LineLayout::sellArea, nullptr},
    {"moneyArea", &LineLayout::moneyArea, &LineLayout::sellArea},
    {"customers", &LineLayout::customers, &LineLayout::sellArea},
    {"desk", &LineLayout::desk, &LineLayout::sellArea},
    {"deskOpener", &LineLayout::deskOpener, &LineLayout::desk},
    {"workFloorFrom", &LineLayout::workFloorFrom, nullptr},
    {"workFloorTo", &LineLayout::workFloorTo, nullptr},
};
// What the hired workers walk to: on their floor, or they would never get there.
constexpr engine::Vec3 LineLayout::*kWorkedParts[] = {&LineLayout::pile, &LineLayout::grinder, &LineLayout::output, &LineLayout::lift,
                                                      &LineLayout::junkWorker, &LineLayout::boxWorker};

// Where a part of the line at `origin` stands in the factory.
engine::Vec3 WhereIs(const LineLayout& layout, const engine::Vec3& origin, engine::Vec3 LineLayout::*at)
{
    // Follows `from` up to the line's origin, adding each offset. With the default layout and an
    // origin of 0, deskOpener stands at x 20.5 + 2.6 + 2.3 = 25.4 and z 5. The links must not form
    // a loop, or the recursion would not end.
    for (const Part& part : kParts)
        if (part.at == at) return (part.from ? WhereIs(layout, origin, part.from) : origin) + layout.*at;
    return origin;
}

bool OnFloor(const FloorSpan& floor, const engine::Vec3& at)
{
    // Height is ignored, and a point exactly on an edge counts as on the floor.
    return at.x >= floor.low.x && at.x <= floor.high.x && at.z >= floor.low.z && at.z <= floor.high.z;
}

std::string FloorText(const FloorSpan& floor)
{
    std::ostringstream text;
    text << "x " << floor.low.x << " to " << floor.high.x << ", z " << floor.low.z << " to " << floor.high.z;
    return text.str();
}

engine::Vec3 FloorPoint(const JsonNode& n, const FloorSpan& floor)
{
    const engine::Vec3 at = n.Point();
    if (!OnFloor(floor, at)) n.Fail("expected a point on the factory floor (" + FloorText(floor) + ")");
    return at;
}

// A way of two points or more.
std::vector<engine::Vec3> ReadPath(const JsonNode& n)
{
    if (n.size() < 2) n.Fail("expected a path of two points or more");
    std::vector<engine::Vec3> points;
    for (size_t i = 0; i < n.size(); ++i) points.push_back(n[i].Point());
    return points;
}

LineShapes ReadShapes(const JsonNode& n)
{
    LineShapes shapes;
    JsonNode bin = n["bin"];
    shapes.binSize = bin["size"].Point();
    if (shapes.binSize.x <= 0 || shapes.binSize.y <= 0 || shapes.binSize.z <= 0)
        bin["size"].Fail("expected the floor's width, the walls' height and the floor's depth, each above 0");
    shapes.binWall = bin["wall"].Float(0.01f, 10);
    // Half the bin less one wall, measured from the middle: a bin 3 wide with walls of 0.2 leaves
    // 1.5 - 0.2 = 1.3 to each side, and walls of 1.5 would leave nothing.
    const float insideX = shapes.binSize.x / 2 - shapes.binWall, insideZ = shapes.binSize.z / 2 - shapes.binWall;
    if (insideX <= 0 || insideZ <= 0) bin["wall"].Fail("the walls leave no room inside the bin");
    JsonNode spreader = bin["spreader"];
    shapes.spreaderAt = spreader["at"].Point();
    shapes.spreaderSide = spreader["side"].Float(0.01f, 10);
    shapes.pileIn = ReadPath(bin["path"]);
    // ReadPath refuses fewer than two points, so there is a last one. With 1.3 of room to each
    // side, a drop at exactly 1.3 is already refused.
    const engine::Vec3 drop = shapes.pileIn.back();
    if (std::fabs(drop.x) >= insideX || std::fabs(drop.z) >= insideZ)
        bin["path"][shapes.pileIn.size() - 1].Fail("the pieces must be let go over the bin, inside its walls");
    JsonNode slots = n["outputSlots"];
    shapes.slotAcross = slots["across"].Float(0.1f, 10);
    shapes.slotAlong = slots["along"].Float(0.1f, 10);
    JsonNode paths = n["boxPaths"];
    if (paths.size() == 0) paths.Fail("needs at least one path");
    // A new LineShapes starts with two default paths; without this the file's paths would be added
    // behind them.
    shapes.boxPaths.clear();
    for (size_t i = 0; i < paths.size(); ++i) shapes.boxPaths.push_back(ReadPath(paths[i]));
    return shapes;
}

PropPlacement ReadProp(const JsonNode& n)
{
    PropPlacement prop;
    prop.model = n["model"].String();
    const auto& known = Models::Names();
    if (std::find(known.begin(), known.end(), prop.model) == known.end()) n["model"].Fail("expected the name of a model in assets/models");
    prop.at = n["at"].Point();
    prop.turnDegrees = n.FloatOr("turn", 0);
    return prop;
}

}  // namespace

// Boxes in the lines' origins and widens the box by the margins. The first origin seeds both
// corners, because starting from 0 would stretch the floor to the world's origin even when the
// lines lie far to one side. Lines at z 0 and -20 with the default margins give z -30 to 14; with
// no lines, only the margins round 0 remain.
FloorSpan FactoryFloorSpan(const std::vector<LineSpot>& lines, const FloorMargins& margins)
{
    FloorSpan span;
    for (size_t i = 0; i < lines.size(); ++i) {
        span.low = i ? engine::Math::Min(span.low, lines[i].origin) : lines[i].origin;
        span.high = i ? engine::Math::Max(span.high, lines[i].origin) : lines[i].origin;
    }
    span.low -= engine::Vec3(margins.left, 0, margins.back);
    span.high += engine::Vec3(margins.right, 0, margins.front);
    return span;
}

// An area that is not listed gets the shared arrangement. The reference points into this object,
// so a change to `areas` can invalidate it. Read compares its address with that of `line` to tell
// whether an area is already listed.
const LineLayout& LayoutAssets::Of(int areaID) const
{
    for (const auto& [id, layout] : areas)
        if (id == areaID) return layout;
    return line;
}

std::vector<LineSpot> LayoutAssets::Place(std::vector<LineSpot> lines) const
{
    for (LineSpot& spot : lines) spot.parts = Of(spot.areaID);
    return lines;
}

LayoutAssets LayoutAssets::Read(const JsonNode& layout, const LineAssets& lines, const std::optional<engine::Vec3>& olderMoneyPile)
{
    LayoutAssets assets;
    JsonNode floor = layout["floor"];
    assets.floor = {floor["left"].Float(0, 1000), floor["right"].Float(0, 1000), floor["back"].Float(0, 1000), floor["front"].Float(0, 1000)};
    const FloorSpan span = FactoryFloorSpan(lines.lines, assets.floor);

    // Each area's arrangement, and where each of its values was read, to name a part out of place.
    JsonNode line = layout["line"];
    // Kept in kParts order, so an index p means the same part here, in the table and in each entry
    // of `sources`.
    std::vector<JsonNode> shared;
    for (const Part& part : kParts) {
        shared.push_back(line[part.key]);
        assets.line.*part.at = shared.back().Point();
    }
    // Must come before the areas, as each of them starts as a copy of assets.line, shapes
    // included.
    assets.line.shapes = ReadShapes(layout["shapes"]);
    std::vector<std::vector<JsonNode>> sources;
    const size_t listedAreas = layout.Has("areas") ? layout["areas"].size() : 0;
    for (size_t i = 0; i < listedAreas; ++i) {
        JsonNode n = layout["areas"][i];
        const int areaID = n["areaId"].Int(0, 3);
        if (std::none_of(lines.lines.begin(), lines.lines.end(), [&](const LineSpot& spot) { return spot.areaID == areaID; }))
            n["areaId"].Fail("no production line has this area number");
        if (&assets.Of(areaID) != &assets.line) n["areaId"].Fail("this area is already listed");
        LineLayout own = assets.line;
        // Parts the area leaves out keep the shared node, so an error points at the value actually
        // used.
        std::vector<JsonNode> from = shared;
        for (size_t p = 0; p < std::size(kParts); ++p)
            if (n.Has(kParts[p].key)) {
                from[p] = n[kParts[p].key];
                own.*kParts[p].at = from[p].Point();
            }
        assets.areas.emplace_back(areaID, own);
        sources.push_back(std::move(from));
    }
    for (const LineSpot& spot : lines.lines) {
        size_t listed = 0;
        while (listed < assets.areas.size() && assets.areas[listed].first != spot.areaID) ++listed;
        // `sources` grows in step with assets.areas, so one index serves both. For an unlisted
        // area the search stops at size(), which selects the shared nodes.
        const std::vector<JsonNode>& read = listed < sources.size() ? sources[listed] : shared;
        const LineLayout& own = assets.Of(spot.areaID);
        const FloorSpan work{spot.origin + own.workFloorFrom, spot.origin + own.workFloorTo};
        const std::string area = "area " + std::to_string(spot.areaID) + "'s ";
        // The comparison also refuses a floor of no width or depth, before any part is tested
        // against it.
        if (work.low.x >= work.high.x || work.low.z >= work.high.z)
            read.back().Fail("expected the far corner of " + area + "workers' floor, past workFloorFrom in x and z");
        for (size_t p = 0; p < std::size(kParts); ++p) {
            const engine::Vec3 at = WhereIs(own, spot.origin, kParts[p].at);
            if (!OnFloor(span, at)) read[p].Fail("puts " + area + kParts[p].key + " off the factory floor (" + FloorText(span) + ")");
            // Applies to the parts in kWorkedParts alone; the stations and the sell area may lie
            // outside the workers' floor.
            if (std::count(std::begin(kWorkedParts), std::end(kWorkedParts), kParts[p].at) && !OnFloor(work, at))
                read[p].Fail("puts " + area + kParts[p].key + " off its workers' floor (" + FloorText(work) + ")");
        }
    }

    JsonNode hall = layout["hall"];
    assets.hall.wallZ = hall["wallZ"].Float(-JsonNode::kWorldExtent, JsonNode::kWorldExtent);
    if (assets.hall.wallZ <= span.low.z || assets.hall.wallZ >= span.high.z)
        hall["wallZ"].Fail("the wall must cross the factory floor (" + FloorText(span) + ")");
    assets.hall.doorX = hall["doorX"].Float(-JsonNode::kWorldExtent, JsonNode::kWorldExtent);
    // Tests the door's two ends, not its middle: a doorX of -3 with a width of 4 covers x -5 to
    // -1, and both must lie strictly inside the floor.
    if (assets.hall.doorX - HallLayout::kDoorWidth / 2 <= span.low.x || assets.hall.doorX + HallLayout::kDoorWidth / 2 >= span.high.x)
        hall["doorX"].Fail("the door must lie within the wall (" + FloorText(span) + ")");
    assets.hall.opener = hall["opener"].Point();
    // The opener stays stored relative to the door; the door's place is added just for this test.
    if (!OnFloor(span, engine::Vec3(assets.hall.doorX, 0, assets.hall.wallZ) + assets.hall.opener))
        hall["opener"].Fail("puts the door's pay spot off the factory floor (" + FloorText(span) + ")");

    assets.playerStart = FloorPoint(layout["playerStart"], span);
    JsonNode zones = layout["panelZones"];
    assets.playerPanelZone = FloorPoint(zones["player"], span);
    assets.workerPanelZone = FloorPoint(zones["workers"], span);
    if (olderMoneyPile) {
        assets.moneyPile = *olderMoneyPile;
        if (layout.Has("moneyPile")) layout["moneyPile"].Point();   // read, so not reported as unknown
    } else {
        assets.moneyPile = FloorPoint(layout["moneyPile"], span);
    }

    JsonNode stack = layout["carriedStack"];
    assets.carriedStack.at = stack["at"].Point();
    assets.carriedStack.step = stack["step"].Float(0.05f, 2);

    JsonNode props = layout["props"];
    for (size_t i = 0; i < props.size(); ++i) assets.props.push_back(ReadProp(props[i]));
    return assets;
}

}  // namespace Scenes
