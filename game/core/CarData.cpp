#include "game/core/CarData.h"

#include <cmath>

#include "engine/math/Random.h"
#include "game/core/LevelTable.h"

namespace Data {

int CarData::GiveSellPrice() const { return SellPriceFor(engine::Random::Range(sellPrice.x, sellPrice.y + 1.0f)); }

int CarData::SellPriceFor(float r)
{
    // Single precision on purpose: prices must come out as they always have.
    float m = std::fmod(r, 5.0f);
    r = r + (5.0f - m);
    double whole = double(r);
    double below = std::floor(whole);
    double rest = whole - below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) below += 1.0;   // halves go to the even neighbour
    return int(below) - 5;
}

int CarData::GiveMaxBoxCount() const { return RowAt(maxBoxCount, carLevel); }

int CarData::UpgradePrice() const { return RowAt(upgradePrice, carLevel + 1); }

}  // namespace Data
