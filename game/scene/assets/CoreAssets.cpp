/*
 * Reads the game's core records from the tuning document: areas, car kinds, player, staff, wallet,
 * customers and object pools. Small readers each turn one node into one record and throw on the
 * first fault, naming the field. CoreAssets::Read calls them in turn and adds the checks that need
 * several records at once, such as unique names and numbers. The records are held by unique
 * pointers, so the returned object owns them and can be moved but not copied.
 */
#include "game/scene/assets/CoreAssets.h"

#include <limits>
#include <set>
#include <string>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

namespace {
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMostAreas = 999;
// Bounds a designer would call sane; the README states them.
constexpr float kMostSellPrice = 100000;
constexpr float kSlowestWalk = 0.5f, kFastestWalk = 50;   // metres a second, player and workers

// Takes three numbers of either sign, limited only by what a float can hold.
engine::Vec3 ReadVec3(const JsonNode& n)
{
    if (n.size() != 3) n.Fail("expected three numbers");
    return {n[0].Float(), n[1].Float(), n[2].Float()};
}

// Three numbers give an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
engine::Vec4 ReadColour(const JsonNode& n)
{
    if (n.size() != 3 && n.size() != 4) n.Fail("expected a colour of three or four numbers from 0 to 1");
    return {n[0].Float(0, 1), n[1].Float(0, 1), n[2].Float(0, 1), n.size() == 4 ? n[3].Float(0, 1) : 1.0f};
}

// The lower bound is inclusive. An empty list is accepted here, so a caller that needs entries has
// to check for them itself.
std::vector<int> ReadInts(const JsonNode& n, int min)
{
    std::vector<int> values;
    for (size_t i = 0; i < n.size(); ++i) values.push_back(n[i].Int(min, kMaxInt));
    return values;
}

std::vector<std::string> ReadStrings(const JsonNode& n)
{
    std::vector<std::string> values;
    for (size_t i = 0; i < n.size(); ++i) values.push_back(n[i].String());
    return values;
}

// A level table: rows read by `row`, at least one, with the current level inside it.
template <class Row, class ReadRow>
std::vector<Row> ReadTable(const JsonNode& record, const char* tableName, const char* levelName, int& level, ReadRow row)
{
    JsonNode table = record[tableName];
    if (table.size() == 0) table.Fail("expected at least one row");
    std::vector<Row> rows;
    for (size_t i = 0; i < table.size(); ++i) rows.push_back(row(table[i]));
    // The rows are read first because their number limits the level: five rows allow 0 to 4.
    // Without the member the level is 0, which exists because an empty table was refused above.
    level = record.Has(levelName) ? record[levelName].Int(0, int(rows.size()) - 1) : 0;
    return rows;
}

// The names must match exactly, including capitals. No return is needed at the end because Fail
// throws.
engine::MeshKind ReadMesh(const JsonNode& n)
{
    const std::string name = n.String();
    if (name == "Cube") return engine::MeshKind::Cube;
    if (name == "Sphere") return engine::MeshKind::Sphere;
    if (name == "Cylinder") return engine::MeshKind::Cylinder;
    if (name == "Capsule") return engine::MeshKind::Capsule;
    n.Fail("expected one of Cube, Sphere, Cylinder, Capsule");
}

Data::Gender ReadGender(const JsonNode& n)
{
    const std::string name = n.String();
    if (name == "Male") return Data::Gender::Male;
    if (name == "Female") return Data::Gender::Female;
    n.Fail("expected Male or Female");
}

// Builds one car kind with its price range, its level table and its look. The two material
// pointers and the prefab keep their materials alive after this function returns.
std::unique_ptr<Data::CarData> ReadCar(const JsonNode& n)
{
    auto car = std::make_unique<Data::CarData>();
    car->name = n["name"].String();
    car->carID = n.IntOr("carID", 0);
    // Falls back on the record's name, so that has to be read first.
    car->carName = n.StringOr("carName", car->name);
    car->neededLevel = n.IntOr("neededLevel", 0);
    car->experienceAmount = n.IntOr("experienceAmount", 0);
    JsonNode price = n["sellPrice"];
    if (price.size() != 2) price.Fail("expected two numbers");
    // A sale pours a bill for every 5: a price past this is no car a player can collect.
    car->sellPrice = {price[0].Float(0, kMostSellPrice), price[1].Float(0, kMostSellPrice)};
    // Equal prices are fine and mean a fixed price: [200, 200] passes, [200, 100] does not.
    if (car->sellPrice.y < car->sellPrice.x) price.Fail("expected a lowest price from 0 up to the highest");
    car->upgradePrice = ReadInts(n["upgradePrice"], 0);
    car->maxBoxCount = ReadInts(n["maxBoxCount"], 1);
    // A car level needs an entry in both lists, so the shorter one sets the count. Five prices and
    // four box counts give four levels, and carLevel may then run from 0 to 3.
    int rows = int(std::min(car->upgradePrice.size(), car->maxBoxCount.size()));
    if (rows == 0) n["maxBoxCount"].Fail("expected one row per car level in upgradePrice and maxBoxCount");
    car->carLevel = n["carLevel"].Int(0, rows - 1);
    // One material serves both carMaterial and the body in the prefab, so changing its colour
    // shows on every copy that still uses it. The "Done" material is a separate object.
    auto body = Models::Flat(car->name + " Body", ReadColour(n["color"]));
    car->carMaterial = body;
    car->carDoneMaterial = Models::Flat(car->name + " Done", ReadColour(n["doneColor"]));
    car->wholeCarPrefab = engine::Prefab(car->name, [body](engine::GameObject& root) {
        Models::Add(root, engine::MeshKind::Cube, body, {1.8f, 1.0f, 3.6f});
    });
    car->background = n.StringOr("background", "");
    car->carImage = n.StringOr("carImage", "");
    car->carListBackground = n.StringOr("carListBackground", "");
    car->lockedBackground = n.StringOr("lockedBackground", "");
    return car;
}

// Each table writes its current level straight into the record through the reference passed to
// ReadTable. Capacities start at 1, so the player can carry something at every level, while an
// upgrade may cost 0.
std::unique_ptr<Data::PlayerData> ReadPlayer(const JsonNode& n)
{
    auto p = std::make_unique<Data::PlayerData>();
    p->name = n.StringOr("name", p->name);
    p->magnetCapacities = ReadTable<Data::MagnetCapacityInfo>(n, "magnetCapacities", "magnetCapacityLevel", p->magnetCapacityLevel,
        [](const JsonNode& r) { return Data::MagnetCapacityInfo{r["magnetCapacity"].Int(1, kMaxInt), r["upgradePrice"].Int(0, kMaxInt)}; });
    p->boxCapacities = ReadTable<Data::BoxCapacityInfo>(n, "boxCapacities", "boxCapacityLevel", p->boxCapacityLevel,
        [](const JsonNode& r) { return Data::BoxCapacityInfo{r["boxCapacity"].Int(1, kMaxInt), r["upgradePrice"].Int(0, kMaxInt)}; });
    p->movementSpeeds = ReadTable<Data::MovementSpeedInfo>(n, "movementSpeeds", "movementSpeedLevel", p->movementSpeedLevel,
        [](const JsonNode& r) { return Data::MovementSpeedInfo{r["movementSpeed"].Float(kSlowestWalk, kFastestWalk), r["upgradePrice"].Int(0, kMaxInt)}; });
    return p;
}

// Works like ReadPlayer, with tables for speed, capacity and count. A count of 0 is allowed,
// whereas a worker's capacity is at least 1.
std::unique_ptr<Data::StaffData> ReadStaff(const JsonNode& n)
{
    auto s = std::make_unique<Data::StaffData>();
    s->name = n.StringOr("name", s->name);
    s->staffSpeedLevels = ReadTable<Data::StaffSpeedLevels>(n, "staffSpeedLevels", "speedLevel", s->speedLevel,
        [](const JsonNode& r) { return Data::StaffSpeedLevels{r["speed"].Float(kSlowestWalk, kFastestWalk), r["upgradePrice"].Int(0, kMaxInt)}; });
    s->staffCapacityLevels = ReadTable<Data::StaffCapacityLevels>(n, "staffCapacityLevels", "capacityLevel", s->capacityLevel,
        [](const JsonNode& r) { return Data::StaffCapacityLevels{r["capacity"].Int(1, kMaxInt), r["upgradePrice"].Int(0, kMaxInt)}; });
    s->staffCountLevels = ReadTable<Data::StaffCountLevels>(n, "staffCountLevels", "countLevel", s->countLevel,
        [](const JsonNode& r) { return Data::StaffCountLevels{r["count"].Int(0, kMaxInt), r["upgradePrice"].Int(0, kMaxInt)}; });
    return s;
}

// Avatars and names are two independent lists, each entry tagged with a gender. Neither their
// lengths nor their genders are matched up here, and empty lists are accepted.
std::unique_ptr<Data::CustomerData> ReadCustomers(const JsonNode& n)
{
    auto c = std::make_unique<Data::CustomerData>();
    JsonNode avatars = n["customerAvatars"];
    for (size_t i = 0; i < avatars.size(); ++i)
        c->customerAvatars.push_back({ReadStrings(avatars[i]["avatars"]), ReadGender(avatars[i]["gender"])});
    JsonNode names = n["customersNames"];
    for (size_t i = 0; i < names.size(); ++i) c->customersNames.push_back({ReadStrings(names[i]["names"]), ReadGender(names[i]["gender"])});
    return c;
}

// Reads one pool and the simple model it hands out. The set of names is shared by all the calls,
// which is how a clash between two pools is noticed.
std::unique_ptr<PellanUtils::Pooling::MonoPools> ReadPool(const JsonNode& pools, const char* field, std::set<std::string>& names)
{
    JsonNode n = pools[field];
    auto pool = std::make_unique<PellanUtils::Pooling::MonoPools>();
    pool->_name = n["name"].String();
    if (!names.insert(pool->_name).second) n["name"].Fail("another pool already has the name \"" + pool->_name + "\"");
    pool->_startCount = n["startCount"].Int(0, 10000);
    pool->_autoDestruct = n.BoolOr("autoDestruct", false);
    pool->_countDown = n.FloatOr("countDown", 0);
    // FloatOr takes no range, so the lower limit is checked separately.
    if (pool->_countDown < 0) n["countDown"].Fail("expected a number of seconds from 0");
    JsonNode model = n["model"];
    // The prefab makes its material once, so all objects of one pool share it.
    pool->_object = Models::Primitive(pool->_name, ReadMesh(model["mesh"]), ReadColour(model["color"]), ReadVec3(model["size"]));
    return pool;
}
}  // namespace

CoreAssets CoreAssets::Read(const JsonNode& tuning)
{
    CoreAssets a;

    JsonNode areas = tuning["areas"];
    // The save names its areas; a tuning without any would rewrite that list empty.
    if (areas.size() == 0) areas.Fail("expected at least one area");
    std::set<std::string> areaNames;
    for (size_t i = 0; i < areas.size(); ++i) {
        JsonNode n = areas[i];
        auto area = std::make_unique<Data::AreaData>();
        area->name = n["name"].String();
        if (!areaNames.insert(area->name).second) n["name"].Fail("another area already has the name \"" + area->name + "\"");
        // The area number is part of its stored key ("AreaData" + areaId): one per area, not negative.
        area->areaId = n["areaId"].Int(0, kMostAreas);
        // Compares with the earlier areas only, as this one joins the list further down.
        for (const auto& other : a.areas)
            if (other->areaId == area->areaId) n["areaId"].Fail("another area already has the number " + std::to_string(area->areaId));
        // The level is not held against the grinder table here, because that table is read
        // elsewhere and its size reaches the area only later.
        area->myData = {area->areaId, n.IntOr("grinderLevel", 0)};
        a.areas.push_back(std::move(area));
    }

    JsonNode lines = tuning["carLines"];
    // The number of lines is fixed by the size of carLines, and a document with more or fewer is
    // refused.
    if (lines.size() != a.carLines.size()) lines.Fail("expected four lines of car kinds");
    for (size_t line = 0; line < a.carLines.size(); ++line) {
        JsonNode kinds = lines[line];
        if (kinds.size() == 0 || kinds.size() < a.carLines[0].size())
            kinds.Fail("expected at least one car kind, and as many as line 0 has");
        for (size_t k = 0; k < kinds.size(); ++k) a.carLines[line].push_back(ReadCar(kinds[k]));
    }

    a.player = ReadPlayer(tuning["player"]);
    JsonNode staff = tuning["staff"];
    // The first staff record is used for the workers of every area, so there has to be one.
    if (staff.size() == 0) staff.Fail("expected at least one staff record");
    for (size_t i = 0; i < staff.size(); ++i) a.staff.push_back(ReadStaff(staff[i]));
    a.wallet = std::make_unique<Data::WalletData>();
    // Any 32-bit integer is accepted as the starting money.
    a.wallet->moneyAmount = tuning["wallet"]["moneyAmount"].Int();
    a.customers = ReadCustomers(tuning["customers"]);

    JsonNode pools = tuning["pools"];
    // Lives across the six calls below, so that each name is checked against those of the pools
    // read before it.
    std::set<std::string> poolNames;
    a.metalPiecesPool = ReadPool(pools, "metalPiecesPool", poolNames);
    a.paintPiecesPool = ReadPool(pools, "paintPiecesPool", poolNames);
    a.boxPool = ReadPool(pools, "boxPool", poolNames);
    a.paintBarrelPool = ReadPool(pools, "paintBarrelPool", poolNames);
    a.moneyPool = ReadPool(pools, "moneyPool", poolNames);
    a.customerPool = ReadPool(pools, "customerPool", poolNames);
    return a;
}

}  // namespace Scenes
