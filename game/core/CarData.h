#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"
#include "game/core/Record.h"

namespace Data {

// One kind of car an assembly line can build: its model, looks, price range and box
// counts. Tuning only: it holds no progress.
class CarData : public Record {
public:
    CarData() : Record("NewCar") {}

    int carID = 0;
    std::string carName;
    int neededLevel = 0;
    engine::Prefab wholeCarPrefab;                       // the complete car the machine places
    std::shared_ptr<engine::Material> carMaterial;       // copied onto the car's main body
    std::shared_ptr<engine::Material> carDoneMaterial;   // copied onto the finished car
    int experienceAmount = 0;
    engine::Vec2 sellPrice{0, 0};                        // x lowest, y highest
    int carLevel = 0;                                    // row of this kind in the two lists below
    std::vector<int> upgradePrice;
    std::vector<int> maxBoxCount;
    // UI Elements (sprite names)
    std::string background;
    std::string carImage;
    std::string carListBackground;
    std::string lockedBackground;

    // A fresh sale price: a multiple of 5 drawn from the sellPrice range.
    int GiveSellPrice() const;
    // The price a draw `r` turns into: up to the next multiple of 5 above r, minus 5.
    static int SellPriceFor(float r);
    int GiveMaxBoxCount() const;
    int UpgradePrice() const;
};

}  // namespace Data
