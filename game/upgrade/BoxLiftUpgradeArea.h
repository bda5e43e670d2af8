#pragma once
#include "game/upgrade/UpgradeStation.h"

namespace Area {

class ProductBoxArea;

// Sells the next level of a box lift ("LVL " + the level's number from 1);
// "BoxLiftArea" + area. Its check is what makes the lift take its stored level.
class BoxLiftUpgradeArea : public UpgradeStation {
public:
    ProductBoxArea* myBoxArea = nullptr;
    engine::Transform* levelUpPos = nullptr;

    // The pay spot's done action (it bears the grinder station's name).
    void GrinderUpgradeAction();
    void CheckMyGrinder() { RunCheck(); }

protected:
    void Start() override;
    std::string LevelKey() const override;
    int LevelCount() const override;
    std::string Caption(int level) const override;
    int Price(int level) const override;
    void ApplyLevel() override;
};

}  // namespace Area
