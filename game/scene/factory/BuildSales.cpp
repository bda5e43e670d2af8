/*
 * Builds one area's sales floor and the templates for its pooled bills and customers. SalesSpotFor
 * turns a production line's layout into a spot, and BuildSalesFloor builds the three parts round
 * that spot: the money area first, because the sell area keeps a pointer to it, then the sell
 * area, then the customer line. SetSalesPools works apart from them on the data container, where
 * each template is tied to the pool it is stored in. The templates hold that pool by reference, so
 * the pool must outlive them.
 */
#include "game/scene/factory/BuildSales.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/area/CustomerController.h"
#include "game/area/CustomerManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/MoneyBehavs.h"
#include "game/area/SellArea.h"
#include "game/core/DataContainer.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Figures.h"
#include "game/scene/kit/Models.h"
#include "game/utils/MonoPools.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

// Told `trigger`, the look squashes flat for a moment and hops twice, lower each time:
// a bill landing on the pile.
engine::Animator& Bounce(GameObject& look, int trigger)
{
    // The trigger serves as both the parameter and the clip's key, so firing it restarts the
    // clip's clock, `sinceChange`, which the whole motion is computed from.
    auto& animator = look.AddComponent<engine::Animator>();
    animator.AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    animator.AddClip(trigger, look.transform(), [](const engine::ClipInput& in) {
        constexpr float kSeconds = 0.45f, kHop = 0.12f, kSquash = 0.08f;
        engine::ClipPose pose;
        const float t = in.sinceChange;
        // After 0.45 s the untouched pose is returned, which leaves the look at rest until the
        // next trigger.
        if (t >= kSeconds) return pose;
        // The sine goes through one full turn in 0.45 s and its absolute value gives two humps,
        // while the last factor fades them out. A quarter of the way through the bill is 0.12 ×
        // 0.75 = 0.09 up, at three quarters only 0.12 × 0.25 = 0.03.
        pose.offset.y = kHop * std::fabs(std::sin(t / kSeconds * 6.2831853f)) * (1 - t / kSeconds);
        // The squash falls from 1 to 0 in the first 0.08 s, so the scale starts at 1.25 wide and
        // 0.6 high and is back to 1 early in the first hop. Without the max it would go negative
        // and stretch the bill for the rest of the clip.
        const float squash = std::max(0.0f, 1 - t / kSquash);
        pose.scale = {1 + 0.25f * squash, 1 - 0.4f * squash, 1 + 0.25f * squash};
        return pose;
    });
    return animator;
}

constexpr int kState = engine::Animator::StringToHash("State");

// Keeps what the tuning has set: a name other than "NewPool" and a start count above zero stay as
// they are. A bill pool with a count of 0 gets 60, one with 25 keeps 25. The template is replaced
// in either case.
void Fill(PellanUtils::Pooling::MonoPools* pool, const char* name, engine::Prefab prefab, int startCount)
{
    assert(pool && "SetSalesPools: give the data container its pool definitions first");
    if (pool->_name == "NewPool") pool->_name = name;
    if (pool->_startCount <= 0) pool->_startCount = startCount;
    pool->_object = std::move(prefab);
}

// A walking figure: the agent and the animator the customer drives, a body that bobs
// while it walks and sits lower when seated.
void Figure(GameObject& anchor, int index, const Vec4& colour)
{
    // The index keeps the figures' names apart and picks the model: odd ones wear the cap, so of a
    // customer's three figures only the middle one does.
    GameObject& figure = anchor.scene().CreateObject("Figure" + std::to_string(index), &anchor);
    auto& agent = figure.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.35f;
    agent.height = 1.8f;
    agent.obstacleAvoidance = false;   // a queue: each walks up right behind the one ahead
    auto& animator = figure.AddComponent<engine::Animator>();
    engine::Transform& body =
        Figures::Body(figure, animator, index % 2 ? "customer_cap" : "customer", "Customer" + std::to_string(index), colour, 0.6f, 0.06f);
    // With whole-numbered states the limit of 3.5 means that 3 still stands and 4 sits, 0.4 lower.
    animator.AddClip(kState, body, [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        if (in.value > 3.5f) pose.offset.y = -0.4f;   // seated
        return pose;
    });
}

}  // namespace

engine::Prefab MoneyBillPrefab(PellanUtils::Pooling::MonoPools& pool)
{
    // Made once, outside the lambda, and captured by copy, because the lambda runs after this
    // function has returned.
    auto look = Models::Flat("Bill", {0.3f, 0.72f, 0.35f, 1});
    return engine::Prefab(FactoryNames::kMoneyBill, [&pool, look](GameObject& root) {
        GameObject& shape = Models::Look(root, "bill", look, engine::MeshKind::Cube, {0.5f, 0.06f, 0.26f});
        auto& money = root.AddComponent<EnvironmentObjects::MoneyBehavs>();
        money.myPool = &pool;
        // Only a real model gets the bounce; with the plain cube `money.look` is left as the
        // component has it.
        if (Models::IsModel(shape)) money.look = &Bounce(shape, EnvironmentObjects::MoneyBehavs::kLanded);
    });
}

engine::Prefab CustomerPrefab(PellanUtils::Pooling::MonoPools& pool)
{
    return engine::Prefab("Customer", [&pool](GameObject& root) {
        const Vec4 looks[] = {{0.85f, 0.45f, 0.3f, 1}, {0.3f, 0.5f, 0.85f, 1}, {0.75f, 0.7f, 0.25f, 1}};
        auto& customer = root.AddComponent<Area::CustomerController>();
        customer.myPool = &pool;
        for (int i = 0; i < 3; ++i) Figure(root, i, looks[i]);
        // Takes every child of the root as a figure, so it has to come after the loop that makes
        // them, and anything else parented to the root before this point would be listed as a
        // customer figure too.
        for (GameObject* figure : root.children()) customer.customers.push_back(figure);
    });
}

void SetSalesPools(General::DataContainer& data)
{
    Fill(data.moneyPool, "Moneys", MoneyBillPrefab(*data.moneyPool), 60);
    Fill(data.customerPool, "Customers", CustomerPrefab(*data.customerPool), 6);
}

SalesSpot SalesSpotFor(const LineSpot& line)
{
    SalesSpot spot;
    spot.areaID = line.areaID;
    // The spot's origin is the sell zone, not the line. The money area, desk and customer offsets
    // are added to this point later, so moving `sellArea` in the layout moves the whole sales
    // floor. The tutorial steps stay at -1 here; a caller that wants them sets them on the
    // returned spot.
    spot.origin = line.origin + line.parts.sellArea;
    spot.parts = line.parts;
    return spot;
}

Area::MoneyArea& BuildMoneyArea(engine::Scene& scene, const SalesSpot& spot)
{
    GameObject& root = scene.CreateObject(FactoryNames::kMoneyArea + std::to_string(spot.areaID));
    root.transform().SetPosition(spot.origin + spot.parts.moneyArea);
    BuilderKit::FloorTrigger(root, {3.2f, 2, 2.6f});
    Models::Look(root, "money_mat", Models::Flat("MoneyFloor", {0.2f, 0.35f, 0.22f, 1}), engine::MeshKind::Plane, {3.2f, 1, 2.6f});

    auto& money = root.AddComponent<Area::MoneyArea>();
    money.areaID = spot.areaID;
    // 4 columns, 3 rows: the grid spans about 1.6 × 2 m from its corner.
    money.moneyStartPos = &BuilderKit::Point(root, "MoneyStartPos", {-0.8f, 0.05f, -1}).transform();
    // 4 × 10 × 3 gives 120 places in the grid, in ten layers. The start point above is the grid's
    // corner, so changing the columns or rows also shifts its middle off the mat.
    money.xCount = 4;
    money.yCount = 10;
    money.zCount = 3;
    money.indicatorCompleter = Figures::StepCompleter(root, spot.moneyStep);
    return money;
}

Area::SellArea& BuildSellArea(engine::Scene& scene, const SalesSpot& spot, Area::MoneyArea& money)
{
    GameObject& root = scene.CreateObject(FactoryNames::kSellArea + std::to_string(spot.areaID));
    root.transform().SetPosition(spot.origin);
    BuilderKit::FloorTrigger(root, {3, 2, 3});
    auto& sell = root.AddComponent<Area::SellArea>();
    sell.areaID = spot.areaID;
    sell.myMoneyArea = &money;
    sell.moneyPourPosition = &BuilderKit::Point(root, "MoneyPourPosition", {-1.8f, 1.2f, 0}).transform();
    sell.indicatorCompleter = Figures::StepCompleter(root, spot.sellStep);

    GameObject& zone = scene.CreateObject(FactoryNames::kSellZone, &root);
    Models::Look(zone, "sell_zone", Models::Flat("SellZone", {0.95f, 0.8f, 0.2f, 1}), engine::MeshKind::Plane, {3, 1, 3});
    // Zone, progress bar and desk all start switched off; the sell area gets pointers to them so
    // that they can be shown later.
    zone.SetActive(false);
    sell.sellArea = &zone;

    // The progress display floats over the zone: a dark bar that fills while the player stands there.
    engine::Image& image = Models::FillBar(root, "SellingProgress", {0, 2.6f, 0}, {2.0f, 0.3f}, {0.3f, 0.85f, 0.35f, 1});
    // The image is the part that fills, so its parent is switched off to hide the whole bar.
    image.gameObject().parent()->SetActive(false);
    sell.sellingImage = &image;

    GameObject& desk = scene.CreateObject("Desk", &root);
    desk.transform().SetLocalPosition(spot.parts.desk);
    GameObject& deskLook = Models::Look(desk, "sell_desk", Models::Flat("Desk", {0.45f, 0.3f, 0.2f, 1}), engine::MeshKind::Cube, {1.2f, 1, 0.7f});
    // The plain cube is 1 high and centred on its origin, so it is raised by half its height to
    // stand on the floor. A model is left where it is.
    if (!Models::IsModel(deskLook)) deskLook.transform().SetLocalPosition({0, 0.5f, 0});
    desk.SetActive(false);
    sell.desk = &desk;
    return sell;
}

Area::CustomerManager& BuildCustomerLine(engine::Scene& scene, const SalesSpot& spot)
{
    GameObject& root = scene.CreateObject("Customers" + std::to_string(spot.areaID));
    root.transform().SetPosition(spot.origin + spot.parts.customers);
    auto& walkway = root.AddComponent<engine::NavMeshSurface>();
    // The box runs from x = 0 to 15 and 1.5 to either side, with its top at floor level (-0.1 +
    // 0.2 / 2 = 0). Every slot and the spawn point must lie inside it, or customers would have no
    // navmesh there.
    walkway.center = {7.5f, -0.1f, 0};
    walkway.size = {15, 0.2f, 3};

    auto& line = root.AddComponent<Area::CustomerManager>();
    line.areaID = spot.areaID;
    // Slots stand 1.3 apart from x = 3.0: 3.0, 4.3, 5.6, 6.9, 8.2. A longer line needs the spawn
    // point and walkway moved as well, since a seventh slot would fall at 10.8, past the spawn
    // point.
    for (int i = 0; i < Area::CustomerManager::kMaxLine; ++i)
        line.positions.push_back(&BuilderKit::Point(root, "Slot" + std::to_string(i), {3.0f + 1.3f * float(i), 0, 0}).transform());
    // Within 8 m of the buy point (slot 0), so buyers walk at the first-buyer and later speeds.
    line.spawnPos = &BuilderKit::Point(root, "SpawnPos", {10.5f, 0, 0}).transform();
    line.cooldown = 3;
    return line;
}

SalesParts BuildSalesFloor(engine::Scene& scene, const SalesSpot& spot)
{
    SalesParts parts;
    parts.money = &BuildMoneyArea(scene, spot);
    parts.sell = &BuildSellArea(scene, spot, *parts.money);
    // The same object the sell area points to, handed out again so the caller can open the desk
    // without going through the sell area.
    parts.desk = parts.sell->desk;
    parts.customers = &BuildCustomerLine(scene, spot);
    return parts;
}

}  // namespace Scenes
