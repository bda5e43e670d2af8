// A long headless run of the whole factory with every line busy and the autopilot
// playing, checking every game second that nothing leaks, goes missing or is counted
// twice. A few minutes of game time run in `make test`; `make soak` runs two hours
// (SCRAP_SOAK_SECONDS).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "autopilot/Autopilot.h"
#include "engine/loop/Application.h"
#include "engine/loop/ProcessMemory.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/soak/FactoryLedger.h"
#include "tests/support/GameFixture.h"

using PellanUtils::Pooling::BriskPoolManager;

namespace {

double SoakSeconds()
{
    const char* asked = std::getenv("SCRAP_SOAK_SECONDS");
    // Long enough for the dearest cars' first sales, which come at about two minutes.
    return asked && std::atof(asked) > 0 ? std::atof(asked) : 180.0;
}

size_t ObjectsInTree(const engine::GameObject& root)
{
    size_t count = 1;
    for (const engine::GameObject* child : root.children()) count += ObjectsInTree(*child);
    return count;
}

// The scene's objects that are not pool copies: pools grow to what play needs at its
// busiest (a heap of bills after a dear sale), the rest of the factory must not grow.
// `copySizes` keeps how many objects each pool's copies have, learnt when one is at hand.
size_t ObjectsOutsidePools(const engine::Scene& scene, std::map<std::string, size_t>& copySizes)
{
    size_t pooled = 0;
    for (const auto& pool : BriskPoolManager::PoolInit()._pools) {
        if (!pool->_objectList.empty()) copySizes[pool->_name] = ObjectsInTree(*pool->_objectList.front());
        pooled += (pool->_objectList.size() + size_t(pool->_activatedCount)) * copySizes[pool->_name];
    }
    return scene.objects().size() - std::min(pooled, scene.objects().size());
}

// Every change of the wallet and every sale, as the buses tell them.
struct MoneyFlow {
    long long earned = 0, spent = 0;
    int sold = 0;
    void Earned(int amount) { earned += amount; }
    void Spent(int amount) { spent += amount; }
    void Sold(int, Area::CarController*) { ++sold; }
};

class Soak : public testing_support::GameFixture {};

TEST_F(Soak, EveryLineRunsForHoursWithNothingLostCountedTwiceOrGrowingWithoutBound)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
    // Every area open, every desk bought and every worker hired: the lines run by themselves.
    testing_support::OpenEveryArea(data.areas);
    // Every line builds its dearest car: a kind bought during the run would bring cars of
    // its own, and their copies would read as objects piling up.
    for (const Scenes::LineSpot& line : data.lines.lines) {
        engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
        engine::Prefs::SetInt("CarLevel" + std::to_string(line.areaID), int(data.core.carLines[size_t(line.areaID)].size()) - 1);
    }
    const auto& staff = *data.core.staff.front();
    engine::Prefs::SetInt("StaffCountLevel", int(staff.staffCountLevels.size()) - 1);
    engine::Prefs::SetInt("StaffCapacityLevel", int(staff.staffCapacityLevels.size()) - 1);
    engine::Prefs::SetInt("StaffSpeedLevel", int(staff.staffSpeedLevels.size()) - 1);
    Scenes::BuildGameScene(scene(), std::move(data));
    app.system<autopilot::Autopilot>();   // and a player: sells by joystick, picks up the bills, pays
    MoneyFlow flow;
    General::WalletManager::onIncreaseMoney.Subscribe(&flow, &MoneyFlow::Earned);
    General::WalletManager::onReduceMoney.Subscribe(&flow, &MoneyFlow::Spent);
    General::GameEvents::onCarSold.Subscribe(&flow, &MoneyFlow::Sold);
    testing_support::FactoryLedger ledger(scene());
    General::GameEvents::onCarSold.Subscribe(&ledger, &testing_support::FactoryLedger::CarSold);
    Step(1);
    Data::WalletData& wallet = *General::DataContainer::dataContainer->walletData;
    const long long startMoney = wallet.moneyAmount;
    flow = {};
    // Boxes already made at the start: the factory holds them, or a car sold since took them.
    const long long boxesAtStart = ledger.BoxesInFactory() + ledger.BoxesSoldInCars() - ledger.BoxesMade();

    const double seconds = SoakSeconds();
    std::map<std::string, size_t> poolTotals;
    size_t routinesEarly = 0, tweensEarly = 0;
    size_t routinesFloor = SIZE_MAX, tweensFloor = SIZE_MAX;   // the fewest live in this five minutes
    long memoryEarly = 0;
    size_t objectsEarly = 0;
    std::map<std::string, size_t> copySizes;
    for (int second = 1; second <= int(seconds); ++second) {
        Step(1);
        SCOPED_TRACE("at " + std::to_string(second) + " s");

        // Each pooled object is in its pool or in play, never both, never twice; none is lost.
        for (const auto& pool : BriskPoolManager::PoolInit()._pools) {
            std::set<engine::GameObject*> unique(pool->_objectList.begin(), pool->_objectList.end());
            ASSERT_EQ(unique.size(), pool->_objectList.size()) << pool->_name << ": an object is in the pool twice";
            for (engine::GameObject* go : pool->_objectList) ASSERT_FALSE(go->activeSelf()) << pool->_name << ": in the pool and in play";
            ASSERT_GE(pool->_activatedCount, 0) << pool->_name << ": given back more often than taken";
            const size_t total = pool->_objectList.size() + size_t(pool->_activatedCount);
            ASSERT_GE(total, poolTotals[pool->_name]) << pool->_name << ": objects went missing";
            poolTotals[pool->_name] = total;
        }
        // Every box and piece in play is in exactly one place; every box made is still in
        // the factory or went off in a sold car.
        ASSERT_EQ(ledger.BoxFault(), "");
        ASSERT_EQ(ledger.PieceFault(), "");
        ASSERT_EQ(ledger.BoxesInFactory() + ledger.BoxesSoldInCars(), boxesAtStart + ledger.BoxesMade()) << "boxes were lost or made twice";

        // Money earned minus money spent is the wallet's change.
        ASSERT_EQ(wallet.moneyAmount, startMoney + flow.earned - flow.spent);

        // Routines and tweens come in bursts (a sale's bills, a rewarded pile), so a leak is
        // told by the floor: the fewest live in each five minutes must stay near what the
        // first minute of a busy factory needed. A runaway shows at once against a wide cap.
        const size_t routines = app.tasks().liveCount(), tweens = app.tweens().activeCount();
        if (second <= 60) {
            routinesEarly = std::max(routinesEarly, routines);
            tweensEarly = std::max(tweensEarly, tweens);
        } else {
            ASSERT_LE(routines, 10 * routinesEarly + 1000) << "routines run away";
            ASSERT_LE(tweens, 10 * tweensEarly + 1000) << "tweens run away";
            routinesFloor = std::min(routinesFloor, routines);
            tweensFloor = std::min(tweensFloor, tweens);
            if ((second - 60) % 300 == 0) {
                ASSERT_LE(routinesFloor, routinesEarly + 20) << "routines pile up: never fewer than " << routinesFloor;
                ASSERT_LE(tweensFloor, tweensEarly + 20) << "tweens pile up: never fewer than " << tweensFloor;
                routinesFloor = tweensFloor = SIZE_MAX;
            }
        }
        if (second == std::min(600, int(seconds) / 4)) {
            memoryEarly = engine::ProcessMemory::ResidentKiB();
            objectsEarly = ObjectsOutsidePools(scene(), copySizes);
        }
    }
    EXPECT_GT(flow.sold, 0) << "the lines sold cars";
    EXPECT_GT(flow.earned, 0) << "the bills were picked up";
    for (const auto& [name, total] : poolTotals) RecordProperty("pool_" + name, int(total));
    // Memory and objects: checked on the long run, where a leak shows above the
    // sanitizer's own slack (a sold car is its line's next car, so hours of sales leave
    // no objects behind).
    const size_t objectsOutsidePools = ObjectsOutsidePools(scene(), copySizes);
    if (seconds >= 1800) {
        EXPECT_LE(engine::ProcessMemory::ResidentKiB() - memoryEarly, 64 * 1024) << "memory grew from " << memoryEarly << " KiB";
        EXPECT_LE(objectsOutsidePools, objectsEarly + 100) << "objects outside the pools grew from " << objectsEarly;
    }
    RecordProperty("objects", int(scene().objects().size()));
    RecordProperty("objects_outside_pools", int(objectsOutsidePools));
    General::WalletManager::onIncreaseMoney.Unsubscribe(&flow, &MoneyFlow::Earned);
    General::WalletManager::onReduceMoney.Unsubscribe(&flow, &MoneyFlow::Spent);
    General::GameEvents::onCarSold.Unsubscribe(&flow, &MoneyFlow::Sold);
    General::GameEvents::onCarSold.Unsubscribe(&ledger, &testing_support::FactoryLedger::CarSold);
}

}  // namespace
