/*
 * Runs the factory built from the shipped tuning from two saves: one with everything bought, and
 * one with nothing but money. The first test writes the bought levels to Prefs before the scene is
 * built, feeds pieces and boxes straight to each line's stations, and counts cars through the
 * onCarSold event. The second moves the player from pay spot to pay spot and lets the game itself
 * take the money, then compares the saved levels with the level tables. In both, Prefs must be
 * filled before BuildGameScene for the loaded factory to reflect it.
 */
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "game/area/BoxController.h"
#include "game/area/CarController.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyBehavs.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/upgrade/MoneyInteraction.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/support/GameFixture.h"

using PellanUtils::Pooling::BriskPoolManager;

namespace {

// Sales per area, as the bus tells them.
struct SaleCount {
    // Keyed by areaID. The first sale in an area creates its entry, so while only Sold touches the
    // map its size is the number of areas that have sold something, and the wait loop relies on
    // that.
    std::map<int, int> sales;
    void Sold(int area, Area::CarController*) { ++sales[area]; }
};

class FullFactory : public testing_support::GameFixture {};

TEST_F(FullFactory, ASaveWithEveryAreaOpenAndEveryLevelBoughtLoadsIntoAFactoryWhereEveryLineRuns)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
    // A copy, because data is moved into the builder below while the lines are still needed for
    // the checks afterwards.
    const std::vector<Scenes::LineSpot> lines = data.lines.lines;
    // Saved levels count from 0, so the top one is the table's size less one: a table of four
    // levels tops out at 3. The car figure is taken from the first line's table and written for
    // each line, so the tables have to be equally long for the last-car check below to hold.
    const int grinderTop = int(data.lines.grinderLevels.size()) - 1;
    const int liftTop = int(data.assembly.liftLevels.size()) - 1;
    const int carTop = int(data.core.carLines[0].size()) - 1;
    ASSERT_EQ(lines.size(), 4u);
    testing_support::OpenEveryArea(data.areas);
    for (const Scenes::LineSpot& line : lines) {
        const std::string area = std::to_string(line.areaID);
        // A desk opens under an opener ID of its own, so its flag is separate from that of the
        // area it stands in.
        engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
        engine::Prefs::SetInt("CarLevel" + area, carTop);
        engine::Prefs::SetInt("Grinder" + area + "Level", grinderTop);
        engine::Prefs::SetInt("BoxLiftArea" + area, liftTop);
    }
    Scenes::BuildGameScene(scene(), std::move(data));
    SaleCount sold;
    // Subscribed before the first Step, so a sale in the opening seconds would be counted too.
    General::GameEvents::onCarSold.Subscribe(&sold, &SaleCount::Sold);
    Step(3);
    General::DataContainer& dc = *General::DataContainer::dataContainer;

    // The argument true takes in inactive objects. Bought-out spots are inactive, so a plain
    // search would pass over the very ones this loop is about.
    for (auto* spot : scene().FindObjectsOfType<Upgrade::MoneyInteraction>(true))
        EXPECT_FALSE(spot->gameObject().activeInHierarchy()) << spot->StoredKey() << ": everything is bought";
    for (const Scenes::LineSpot& line : lines) {
        SCOPED_TRACE(line.areaID);
        Area::GrinderManager* grinder = nullptr;
        for (auto* g : scene().FindObjectsOfType<Area::GrinderManager>())
            if (g->areaID == line.areaID) grinder = g;
        ASSERT_NE(grinder, nullptr) << "the area is open";
        // Compares addresses: currentGrinder points into grinders, so equality means the last
        // entry itself is in use, not merely one with the same values.
        EXPECT_EQ(grinder->currentGrinder, &grinder->grinders.back());
        Area::ProductBoxArea* lift = nullptr;
        for (auto* l : scene().FindObjectsOfType<Area::ProductBoxArea>())
            if (l->areaID == line.areaID) lift = l;
        ASSERT_NE(lift, nullptr);
        EXPECT_EQ(lift->currLevelInfo.maxBoxCount, lift->levels.back().maxBoxCount);
        Area::CarController* car = lift->myProductArea->carController;
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->myData, dc.CarsOfArea(line.areaID)->back()) << "the line builds its last car kind";

        // Three pieces of the line's kind poured in make a box.
        const auto* piecePool = line.paint() ? dc.paintPiecesPool : dc.metalPiecesPool;
        // Handed to the grinder directly, so no player or worker has to carry them. The pool must
        // match the line, paint pieces for a paint line and metal for the others.
        for (int i = 0; i < 3; ++i)
            grinder->GetPiece(BriskPoolManager::PoolInit().GetObject(*piecePool)->GetComponent<EnvironmentObjects::PieceBehaviours>());
        // The car's whole count handed to the lift, as a carrier would.
        const auto* boxPool = line.paint() ? dc.paintBarrelPool : dc.boxPool;
        // These boxes come from the pool, not from the grinder, so the sale does not depend on the
        // grinder's output; that is checked on its own below. The count is that of exactly one
        // car, which is why one sale per area is expected.
        for (int i = 0; i < car->myData->GiveMaxBoxCount(); ++i)
            General::GameEvents::BoxDelivered(lift, BriskPoolManager::PoolInit().GetObject(*boxPool)->GetComponent<Area::BoxController>());
    }
    // Stops as soon as each line has sold, and gives up after 60 rounds so that a stuck line fails
    // the checks below instead of hanging.
    for (int i = 0; i < 60 && sold.sales.size() < lines.size(); ++i) Step(1);
    for (const Scenes::LineSpot& line : lines) {
        // Indexing adds a zero entry for an area without a sale, so this may only run once the
        // wait loop has finished reading the map's size.
        EXPECT_EQ(sold.sales[line.areaID], 1) << "area " << line.areaID << ": its desk sold the car the lift filled";
        Area::GrinderManager* grinder = nullptr;
        for (auto* g : scene().FindObjectsOfType<Area::GrinderManager>())
            if (g->areaID == line.areaID) grinder = g;
        EXPECT_GE(grinder->boxes.size(), 1u) << "area " << line.areaID << ": the grinder made a box";
    }
    // Takings may be in the wallet or still lying about as money objects, so the two are added and
    // it does not matter whether any was picked up.
    EXPECT_GT(dc.walletData->moneyAmount + int(scene().FindObjectsOfType<EnvironmentObjects::MoneyBehavs>().size()), 0);
    General::GameEvents::onCarSold.Unsubscribe(&sold, &SaleCount::Sold);
}

TEST_F(FullFactory, APlayerWithMoneyBuysTheSecondHallTheDeskAndEveryLevelOfTheFirstAreaAtItsPaySpots)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    constexpr int kMoney = 300000;   // more than area 0's whole ladder
    engine::Prefs::SetInt("Money", kMoney);
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
    Step(1);
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    ASSERT_NE(player, nullptr);
    // Stands on each spot until it is gone: an opener's once it opens, a station's after its last level.
    for (const std::string owner : {"Area101Opener", "Desk0Opener", "CarStation0", "GrinderStation0", "LiftStation0"}) {
        SCOPED_TRACE(owner);
        Upgrade::MoneyInteraction* spot = nullptr;
        // Spots are told apart by the object they hang under, the opener or station, so the name
        // is looked up on the parent.
        for (auto* s : scene().FindObjectsOfType<Upgrade::MoneyInteraction>())
            if (s->gameObject().parent()->name == owner) spot = s;
        ASSERT_NE(spot, nullptr);
        // Each spot gets 90 seconds of game time; one that never finishes then fails with the
        // amounts paid and needed.
        const double end = Now() + 90;
        while (spot->gameObject().activeInHierarchy() && Now() < end) {
            // Set again every tenth of a second, so the player stays on the spot through all its
            // levels even if something shifts him.
            player->transform().SetPosition(spot->transform().position());
            Step(0.1);
        }
        EXPECT_FALSE(spot->gameObject().activeInHierarchy()) << "paid " << spot->currAmount << " of " << spot->neededAmount;
        // Standing clear for half a second ends the stay on this spot before the next one begins.
        player->transform().SetPosition({-3, 0, 2.9f});
        Step(0.5);
    }
    EXPECT_EQ(engine::Prefs::GetInt("Area101Opened"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Area200Opened"), 1);
    // Every level of the tables, however long they are.
    General::DataContainer& dc = *General::DataContainer::dataContainer;
    EXPECT_EQ(engine::Prefs::GetInt("CarLevel0"), int(dc.CarsOfArea(0)->size()) - 1);
    for (auto* g : scene().FindObjectsOfType<Area::GrinderManager>())
        if (g->areaID == 0) EXPECT_EQ(engine::Prefs::GetInt("Grinder0Level"), int(g->grinders.size()) - 1);
    for (auto* l : scene().FindObjectsOfType<Area::ProductBoxArea>())
        if (l->areaID == 0) EXPECT_EQ(engine::Prefs::GetInt("BoxLiftArea0"), int(l->levels.size()) - 1);
    // Keeps the loop above honest, since it would check nothing if no grinder of area 0 were
    // found. Level 3 is the fourth grinder, counting from 0.
    EXPECT_GE(engine::Prefs::GetInt("Grinder0Level"), 3);
    bool secondLine = false;
    for (auto* g : scene().FindObjectsOfType<Area::GrinderManager>()) secondLine |= g->areaID == 2;
    EXPECT_TRUE(secondLine) << "the second hall's line is open";
    const auto* wallet = General::DataContainer::dataContainer->walletData;
    // The wallet and the saved figure must agree after all the spending, so payments reach the
    // save as well as the running game.
    EXPECT_EQ(wallet->moneyAmount, engine::Prefs::GetInt("Money"));
    EXPECT_LT(wallet->moneyAmount, kMoney);
}

}  // namespace
