/*
 * Checks what the shipped tuning turns into: the live data container with its records and pools,
 * and the exact set of keys a fresh game leaves in the save. Both tests read the same tuning file,
 * build the scene into the fixture's and let it run briefly before looking. The second then quits
 * the app and compares the store with a list of keys gathered from the live scene.
 */
#include "game/scene/factory/GameSceneBuilder.h"

#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "game/core/DataContainer.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/upgrade/MoneyInteraction.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"
#include "tests/support/GameFixture.h"

using General::DataContainer;
using PellanUtils::Pooling::BriskPoolManager;

namespace {

Scenes::JsonNode ShippedTuning()
{
    std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    return Scenes::JsonNode::Load(file, "assets/tuning.json");
}

class GameScene : public testing_support::GameFixture {};

}  // namespace

TEST_F(GameScene, TheShippedTuningBuildsTheContainerItsRecordsAndTheSixPools)
{
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(ShippedTuning()));
    StepFrames(1);
    EXPECT_EQ(scene().name, "GameScene2");
    DataContainer* dc = DataContainer::dataContainer;
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(dc->areas.empty());
    // Each product's car list must be at least as long as the first product's, so a level that
    // exists for the first line exists for the others.
    for (auto* line : {&dc->product1Cars, &dc->product2Cars, &dc->product3Cars, &dc->product4Cars})
        EXPECT_GE(line->size(), dc->product1Cars.size());
    ASSERT_TRUE(dc->playerData && dc->walletData && dc->customerData && !dc->staffDatas.empty());
    EXPECT_EQ(dc->joystickImages.size(), 2u);

    // A set keeps one copy of a name, so six entries at the end prove that no two pools share one.
    std::set<std::string> names;
    for (auto* definition : {dc->metalPiecesPool, dc->paintPiecesPool, dc->boxPool, dc->paintBarrelPool, dc->moneyPool, dc->customerPool}) {
        ASSERT_NE(definition, nullptr);
        names.insert(definition->_name);
        // Looked up from the definition, which only describes the pool; the live pool holds the
        // objects. Waiting and handed-out objects together must equal the starting count: with 10
        // started and 3 out, 7 wait and 7 + 3 = 10.
        auto* live = BriskPoolManager::PoolInit().GetPool(*definition);
        ASSERT_NE(live, nullptr) << definition->_name;
        // The piles start taking pieces in the first frame: count what is out too.
        EXPECT_EQ(int(live->_objectList.size()) + live->_activatedCount, definition->_startCount);
        engine::GameObject* taken = BriskPoolManager::PoolInit().GetObject(*definition);
        ASSERT_NE(taken, nullptr);
        EXPECT_TRUE(taken->activeInHierarchy());
    }
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(GameScene, AQuitFromAnEmptySaveLeavesTheAreaListEachAreaMoneyAndTheSixLevels)
{
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(ShippedTuning()));
    Step(0.5);
    const auto& areas = DataContainer::dataContainer->areas;
    // Every live pay spot keeps what has been paid into it.
    std::set<std::string> paySpots;
    // Gathered before the quit, from active spots only; spots of areas not yet open are not
    // expected to write a key.
    for (auto* spot : scene().FindObjectsOfType<Upgrade::MoneyInteraction>()) paySpots.insert(spot->StoredKey());
    EXPECT_EQ(paySpots.size(), 5u) << "the first area's three stations and desk, and the second hall's door";
    app.Quit();
    std::set<std::string> expected = {"AllAreas", "Money", "MagnetCapacityLevel", "BoxCapacityLevel", "MovementSpeedLevel",
                                      "StaffSpeedLevel", "StaffCapacityLevel", "StaffCountLevel",
                                      "First", "Haptic", "Sound",    // the settings panel's first run
                                      "LastPlayedAt"};               // when the save was last written
    // Keys use the area's own areaId, not its place in the list.
    for (auto* area : areas) expected.insert("AreaData" + std::to_string(area->areaId));
    // The tutorial keeps every step's done flag.
    for (const auto& step : DataContainer::dataContainer->indicatorManager->indicators) expected.insert(step.StoredKey());
    expected.insert(paySpots.begin(), paySpots.end());
    for (const std::string& key : expected) EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
    // With each expected key found above, equal sizes leave no room for an extra one. A new key
    // written at start or quit therefore has to be added to the list.
    EXPECT_EQ(store.size(), expected.size()) << "nothing else is written at start and quit";
}
