/*
 * Checks the car record's sale price, which is a random draw rounded down to a multiple of five,
 * and its lookups by car level, which stop at the last list entry.
 */
#include "game/core/CarData.h"

#include <map>

#include "engine/math/Random.h"
#include "tests/support/GameFixture.h"

using Data::CarData;

TEST(CarData, ADrawBecomesTheMultipleOfFiveAtOrBelowIt)
{
    struct Case {
        float r;
        int price;
    };
    const Case cases[] = {
        {123.4f, 120}, {125.0f, 125}, {99.99f, 95}, {100.0f, 100}, {104.99f, 100}, {120.5f, 120}, {121.0f, 120}, {0.0f, 0}, {4.99f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CarData::SellPriceFor(c.r), c.price) << "r = " << c.r;
}

TEST(CarData, SalePricesCoverTheRangeInStepsOfFiveAndNothingElse)
{
    engine::Random::Seed(7);
    CarData car;
    car.sellPrice = {100, 120};
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[car.GiveSellPrice()];
    ASSERT_EQ(seen.size(), 5u);
    for (int price : {100, 105, 110, 115, 120}) EXPECT_GT(seen[price], 0) << price;
    // Draws from 100 up to 121 fall to 110 over a width of 5 but to 120 over a width of 1, so of
    // 4000 about 950 and 190.
    EXPECT_LT(seen[120], seen[110] / 2) << "120 only when the draw lies in [120, 121]";

    car.sellPrice = {50, 50};
    for (int i = 0; i < 200; ++i) ASSERT_EQ(car.GiveSellPrice(), 50);
}

TEST(CarData, BoxCountAndUpgradePriceFollowTheCarLevelAndStayInsideTheLists)
{
    CarData car;
    car.maxBoxCount = {6, 9, 12};
    car.upgradePrice = {0, 250, 600};
    car.carLevel = 1;
    EXPECT_EQ(car.GiveMaxBoxCount(), 9);
    // Reads the price of the next level: at level 1 that is entry 2.
    EXPECT_EQ(car.UpgradePrice(), 600);
    car.carLevel = 2;   // the last kind: no next price, the last one stands
    EXPECT_EQ(car.UpgradePrice(), 600);
    car.carLevel = 40;
    EXPECT_EQ(car.GiveMaxBoxCount(), 12);
}
