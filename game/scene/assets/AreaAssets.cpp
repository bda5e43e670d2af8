/*
 * Reads how each production area opens and checks the entries against each other and against the
 * production lines. An entry is read on its own first, then compared with those before it; the
 * lines and the second hall are checked once the whole list is known.
 */
#include "game/scene/assets/AreaAssets.h"

#include <limits>
#include <set>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/assets/LineAssets.h"

namespace Scenes {

namespace {
constexpr int kMaxPrice = 1000000000;
constexpr int kMostCars = std::numeric_limits<int>::max();

// Reads only the fields that belong to the chosen way; the rest keep their defaults. A "price" in
// a "start" entry is therefore never read and turns up among the unknown keys at start-up.
AreaOpening ReadOpening(const JsonNode& n)
{
    AreaOpening a;
    a.areaID = n["areaId"].Int(0, 3);
    a.deskPrice = n["deskPrice"].Int(1, kMaxPrice);
    const std::string way = n["opens"].String();
    if (way == "start") {
        a.way = AreaOpening::Way::AtStart;
    } else if (way == "carCount") {
        a.way = AreaOpening::Way::ByCarCount;
        a.openerID = n["id"].Int();
        a.carCount = n["carCount"].Int(0, kMostCars);
        a.cameraSeconds = n["cameraSeconds"].Float(0, 60);
        a.eventHeader = n["eventHeader"].String();
    } else if (way == "bought") {
        a.way = AreaOpening::Way::Bought;
        a.openerID = n["myID"].Int();
        a.price = n["price"].Int(1, kMaxPrice);
        a.caption = n["caption"].String();
        a.eventHeader = n["eventHeader"].String();
    } else {
        n["opens"].Fail("expected \"start\", \"carCount\" or \"bought\"");
    }
    return a;
}
}  // namespace

const AreaOpening* AreaAssets::Of(int areaID) const
{
    for (const AreaOpening& a : areas)
        if (a.areaID == areaID) return &a;
    return nullptr;
}

AreaAssets AreaAssets::Read(const JsonNode& tuning, const LineAssets& lines)
{
    AreaAssets a;
    JsonNode section = tuning["areaOpening"];
    JsonNode list = section["areas"];
    std::set<int> openerIDs;
    for (size_t i = 0; i < list.size(); ++i) {
        a.areas.push_back(ReadOpening(list[i]));
        const AreaOpening& o = a.areas.back();
        // Of() returns the first match and this entry is the last one, so a different address
        // means that an earlier entry has the same area.
        if (a.Of(o.areaID) != &o) list[i]["areaId"].Fail("this area is already listed");
        if (o.way == AreaOpening::Way::Bought && !openerIDs.insert(o.openerID).second)
            list[i]["myID"].Fail("another area opener has this number; they would share one stored flag");
    }
    // Guarantees that Of() finds an entry for each line, which the scene builder relies on when it
    // dereferences the result. An entry without a line is accepted.
    for (const LineSpot& line : lines.lines)
        if (!a.Of(line.areaID)) list.Fail("no entry for the line of area " + std::to_string(line.areaID));

    JsonNode hall = section["secondHall"];
    a.hall.openerID = hall["opener"].Int();
    // Only the openers of "bought" areas were collected, so the number of a "carCount" opener does
    // not pass here.
    if (!openerIDs.count(a.hall.openerID)) hall["opener"].Fail("no area is bought through this opener");
    return a;
}

}  // namespace Scenes
