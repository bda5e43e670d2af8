#include "game/upgrade/CarUpgradeArea.h"

#include "game/area/ProductArea.h"
#include "game/core/DataContainer.h"
#include "game/core/StoredValues.h"
#include "game/tutorial/IndicatorCompleter.h"

namespace Area {

void CarUpgradeArea::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    CheckMyCar();
}

std::string CarUpgradeArea::LevelKey() const
{
    return Data::StoredValues::Key("CarLevel", carProductArea ? carProductArea->areaID : 0);
}

// Every line has as many kinds as the first: the machine and the sell area index their own list by it.
int CarUpgradeArea::LevelCount() const { return dataContainer ? int(dataContainer->product1Cars.size()) : 0; }

std::string CarUpgradeArea::Caption(int /*level*/) const { return "NEW CAR"; }

int CarUpgradeArea::Price(int level) const
{
    const size_t next = size_t(level) + 1;
    return next < carUpgradePrices.size() ? carUpgradePrices[next] : 0;
}

void CarUpgradeArea::CarUpgradeAction()
{
    Purchase(carProductArea ? carProductArea->carPos : nullptr, engine::Vec3(2.5f));
    if (indicatorCompleter && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
}

}  // namespace Area
