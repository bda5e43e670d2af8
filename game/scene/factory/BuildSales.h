#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Prefab.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace PellanUtils::Pooling {
class MonoPools;
}
namespace Tutorial {
class IndicatorCompleter;
}
namespace Area {
class CustomerManager;
class MoneyArea;
class SellArea;
}  // namespace Area

namespace Scenes {

// Where one area's sales floor stands: the sell zone on `origin`, and round it (the
// line's layout) its money area, its desk and the customer line, with the buy point 3 m
// along that line (+x) and the spawn point 10.5 m along it.
struct SalesSpot {
    int areaID = 0;
    engine::Vec3 origin{0};
    int sellStep = -1;    // tutorial step of the first sale; -1: none
    int moneyStep = -1;   // tutorial step of the first collection; -1: none
    LineLayout parts;
};

// The sales floor of `line`: beside the lane where its finished cars drive off, on the
// walkway side (+z) of its machines.
SalesSpot SalesSpotFor(const LineSpot& line);

// One area's sales floor. The desk starts closed (switched off): whoever opens the
// area's desk switches it on, and from then on cars sell themselves.
struct SalesParts {
    Area::SellArea* sell = nullptr;
    Area::MoneyArea* money = nullptr;
    Area::CustomerManager* customers = nullptr;
    engine::GameObject* desk = nullptr;
};

// A money bill and a customer (an anchor with three figures that walk) that go back to `pool`.
engine::Prefab MoneyBillPrefab(PellanUtils::Pooling::MonoPools& pool);
engine::Prefab CustomerPrefab(PellanUtils::Pooling::MonoPools& pool);
// Gives the container's money and customer pools their templates (and names and start
// counts where the tuning left them unset). Call it inside the scene's build, before
// the pool holder wakes.
void SetSalesPools(General::DataContainer& data);

// The bill floor (trigger volume, 4 × 10 × 3 grid).
Area::MoneyArea& BuildMoneyArea(engine::Scene& scene, const SalesSpot& spot);
// The sell zone (trigger volume) with its shown zone, progress display and closed desk.
Area::SellArea& BuildSellArea(engine::Scene& scene, const SalesSpot& spot, Area::MoneyArea& money);
// Five line slots, the spawn point and a walkway the customers' navmesh is built on.
Area::CustomerManager& BuildCustomerLine(engine::Scene& scene, const SalesSpot& spot);
// All three. Call it inside the scene's build.
SalesParts BuildSalesFloor(engine::Scene& scene, const SalesSpot& spot);

}  // namespace Scenes
