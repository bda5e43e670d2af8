#pragma once
#include <cstdint>
#include <vector>

#include "game/upgrade/UpgradeStation.h"

namespace Tutorial {
class IndicatorCompleter;
}

namespace Area {

class ProductArea;

// Sells the next car kind of a line ("NEW CAR"); from then on its machine builds and its
// sell area sells that kind. Levels are the line's car list; "CarLevel" + area.
class CarUpgradeArea : public UpgradeStation {
public:
    ProductArea* carProductArea = nullptr;
    std::vector<std::int32_t> carUpgradePrices;   // entry i: the price of car level i
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;

    void CarUpgradeAction();   // the pay spot's done action
    void CheckMyCar() { RunCheck(); }

protected:
    void Start() override;
    std::string LevelKey() const override;
    int LevelCount() const override;
    std::string Caption(int level) const override;
    int Price(int level) const override;
};

}  // namespace Area
