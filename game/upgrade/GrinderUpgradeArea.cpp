/*
 * Ties the shared purchase station to a grinder, which supplies the level count, the price and the
 * step that applies a level. Beside that it looks after the area's record: Start finds and loads
 * it, and the purchase action and OnDisable save it.
 */
#include "game/upgrade/GrinderUpgradeArea.h"

#include "engine/log/Log.h"
#include "game/area/GrinderManager.h"
#include "game/core/AreaData.h"
#include "game/core/DataContainer.h"
#include "game/core/StoredValues.h"

namespace Area {

// Start runs the check again once the container and the record are taken; this one serves a
// station that is switched on again later.
void GrinderUpgradeArea::OnEnable() { CheckMyGrinder(); }

void GrinderUpgradeArea::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    // By id, not by list position: a stored list may be shorter or in another order.
    const int area = myGrinder ? myGrinder->areaID : 0;
    // This can be null, so each save tests it first.
    myArea = dataContainer ? dataContainer->GiveAreaDataByID(area) : nullptr;
    if (myArea)
        myArea->Load();
    else
        engine::Log::Error("Grinder station '" + name() + "': no area record with areaId " + std::to_string(area));
    CheckMyGrinder();
}

void GrinderUpgradeArea::OnDisable()
{
    if (myArea) myArea->Save();
}

std::string GrinderUpgradeArea::LevelKey() const { return Data::StoredValues::Key("Grinder", myGrinder ? myGrinder->areaID : 0, "Level"); }

int GrinderUpgradeArea::LevelCount() const { return myGrinder ? int(myGrinder->grinders.size()) : 0; }

// The next level counted from 1: stored level 3 offers "LVL 5".
std::string GrinderUpgradeArea::Caption(int level) const { return "LVL " + std::to_string(level + 2); }

int GrinderUpgradeArea::Price(int /*level*/) const
{
    // The price belongs to the grinder now in use, so the level passed in is not needed.
    return myGrinder && myGrinder->currentGrinder ? myGrinder->currentGrinder->upgradePrice : 0;
}

void GrinderUpgradeArea::ApplyLevel()
{
    if (myGrinder) myGrinder->SetMyGrinder();
}

void GrinderUpgradeArea::GrinderUpgradeAction()
{
    Purchase(myGrinder ? myGrinder->levelUpPos : nullptr, engine::Vec3(2));
    // The record is saved whether or not Purchase sold a level.
    if (myArea) myArea->Save();
}

}  // namespace Area
