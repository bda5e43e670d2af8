/*
 * Supplies the shared purchase station with a box lift's key, level count, caption, price and way
 * of applying a level. They rest on myBoxArea; without one the key uses area 0, and the level
 * count and price are 0.
 */
#include "game/upgrade/BoxLiftUpgradeArea.h"

#include "game/area/ProductBoxArea.h"
#include "game/core/DataContainer.h"
#include "game/core/StoredValues.h"

namespace Area {

void BoxLiftUpgradeArea::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    CheckMyGrinder();
}

std::string BoxLiftUpgradeArea::LevelKey() const { return Data::StoredValues::Key("BoxLiftArea", myBoxArea ? myBoxArea->areaID : 0); }

int BoxLiftUpgradeArea::LevelCount() const { return myBoxArea ? int(myBoxArea->levels.size()) : 0; }

// Stored levels count from 0 and the caption names the next one counted from 1, so level 0 offers
// "LVL 2".
std::string BoxLiftUpgradeArea::Caption(int level) const { return "LVL " + std::to_string(level + 2); }

int BoxLiftUpgradeArea::Price(int /*level*/) const { return myBoxArea ? myBoxArea->currLevelInfo.upgradePrice : 0; }

void BoxLiftUpgradeArea::ApplyLevel()
{
    if (myBoxArea) myBoxArea->SetMyLevel();
}

void BoxLiftUpgradeArea::GrinderUpgradeAction() { Purchase(levelUpPos, engine::Vec3(2)); }

}  // namespace Area
