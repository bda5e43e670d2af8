#pragma once
#include "game/upgrade/UpgradeStation.h"

namespace Data {
class AreaData;
}

namespace Area {

class GrinderManager;

// Sells the next level of a grinder ("LVL " + the level's number from 1);
// "Grinder" + area + "Level". Keeps its area's record loaded and saves it after each
// purchase and when switched off.
class GrinderUpgradeArea : public UpgradeStation {
public:
    GrinderManager* myGrinder = nullptr;
    Data::AreaData* myArea = nullptr;   // the record whose areaId is the grinder's area

    void GrinderUpgradeAction();   // the pay spot's done action
    void CheckMyGrinder() { RunCheck(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::string LevelKey() const override;
    int LevelCount() const override;
    std::string Caption(int level) const override;
    int Price(int level) const override;
    void ApplyLevel() override;
};

}  // namespace Area
