/*
 * Loads a save in which every area and desk is open and all staff levels are at their top, then
 * leaves the factory alone until each line has sold a car. Unlike a test that feeds the stations
 * by hand, nothing is poured or delivered here, so a sale shows that the hired carriers keep the
 * whole line supplied.
 */
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "game/ai/StaffController.h"
#include "game/ai/StaffManager.h"
#include "game/area/CarController.h"
#include "game/core/GameEvents.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/support/GameFixture.h"

namespace {

struct SaleCount {
    std::map<int, int> sales;
    void Sold(int area, Area::CarController*) { ++sales[area]; }
};

class HiredWorkers : public testing_support::GameFixture {};

TEST_F(HiredWorkers, ASaveWithEveryWorkerHiredRunsEveryOpenLineWithoutThePlayer)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
    const std::vector<Scenes::LineSpot> lines = data.lines.lines;
    // Refers into data, so it is read only for the levels below, before data is moved into the
    // builder.
    const Data::StaffData& staff = *data.core.staff.at(0);
    testing_support::OpenEveryArea(data.areas);
    for (const Scenes::LineSpot& line : lines)
        engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
    // Levels count from 0, so the last entry of each table is its size less one.
    engine::Prefs::SetInt("StaffSpeedLevel", int(staff.staffSpeedLevels.size()) - 1);
    engine::Prefs::SetInt("StaffCapacityLevel", int(staff.staffCapacityLevels.size()) - 1);
    engine::Prefs::SetInt("StaffCountLevel", int(staff.staffCountLevels.size()) - 1);
    Scenes::BuildGameScene(scene(), std::move(data));
    SaleCount sold;
    General::GameEvents::onCarSold.Subscribe(&sold, &SaleCount::Sold);

    Step(3);
    auto* manager = scene().FindObjectOfType<Ai::StaffManager>();
    ASSERT_NE(manager, nullptr);
    // Two figures per line: four lines, for example, need eight.
    ASSERT_EQ(manager->staffs.size(), 2 * lines.size()) << "a junk and a box carrier per line";
    for (engine::GameObject* figure : manager->staffs) {
        EXPECT_TRUE(figure->activeInHierarchy()) << figure->name << " is hired and its area open";
        EXPECT_TRUE(figure->GetComponent<Ai::StaffController>()->isReady) << figure->name;
    }
    // Allows up to 300 rounds, since workers must walk every load, and stops early once each area
    // has an entry.
    for (int i = 0; i < 300 && sold.sales.size() < lines.size(); ++i) Step(1);
    // At least one rather than exactly one: a quick line may sell again while a slower one is
    // still on its first car.
    for (const Scenes::LineSpot& line : lines) EXPECT_GE(sold.sales[line.areaID], 1) << "area " << line.areaID << " sold nothing";
    General::GameEvents::onCarSold.Unsubscribe(&sold, &SaleCount::Sold);
}

}  // namespace
