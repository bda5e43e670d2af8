/*
 * Follows a finished car through its sale: it waits in the sell zone until the player has stood
 * there for half a second in all, or is sold at once if the desk is open. The sale announces the
 * price and then the sold car, and the money area answers the price by pouring bills that the
 * player picks up into the wallet. The fixture's log records the announcements as text, so a test
 * can check their order across events. The car level comes from Prefs, so a test sets an upgrade
 * there.
 */
#include "game/area/SellArea.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/area/CarController.h"
#include "game/area/MoneyArea.h"
#include "game/area/MoneyBehavs.h"
#include "game/area/ProductArea.h"
#include "game/core/GameEvents.h"
#include "game/scene/factory/BuildAssembly.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/tutorial/IndicatorManager.h"
#include "tests/game/area/SalesFixture.h"

using engine::Vec3;
using General::GameEvents;

namespace {

// The sale announcements in the order they came.
class SaleLog {
public:
    // One shared list for the three events keeps their relative order; a sale in area 0 at 50
    // reads "pour 0 50", then "sold 0".
    std::vector<std::string> lines;
    void Pour(int area, int price) { lines.push_back("pour " + std::to_string(area) + " " + std::to_string(price)); }
    void Sold(int area, Area::CarController*) { lines.push_back("sold " + std::to_string(area)); }
    void Ready(int area, Area::CarController*) { lines.push_back("ready " + std::to_string(area)); }
};

// Area 0's sell zone and money area, a tutorial whose current step is the sale's, and
// cars of two boxes that a test completes by hand.
class SellAreaTest : public testing_support::SalesFixture {
protected:
    SellAreaTest()
    {
        cheap.maxBoxCount = dear.maxBoxCount = {2};
        {
            engine::Scene::BuildScope build(scene());
            auto& tutorial = scene().CreateObject("Tutorial").AddComponent<Tutorial::IndicatorManager>();
            tutorial.indicators.resize(1);
            parts.money = &Scenes::BuildMoneyArea(scene(), {0, {0, 0, 0}});
            parts.sell = &Scenes::BuildSellArea(scene(), {0, {0, 0, 0}, 0}, *parts.money);
            sell = parts.sell;
        }
        GameEvents::onPourMoney.Subscribe(&log, &SaleLog::Pour);
        GameEvents::onCarSold.Subscribe(&log, &SaleLog::Sold);
        GameEvents::onCarReadyToSale.Subscribe(&log, &SaleLog::Ready);
        StepFrames(1);
    }
    ~SellAreaTest() override { Tutorial::IndicatorManager::Clear(); }

    // Gives a cheap car even in tests that expect 85: the sale prices the level in Prefs, not the
    // car's own myData.
    Area::CarController& Car(int areaID = 0)
    {
        engine::Scene::BuildScope build(scene());
        auto& car = scene().CreateObject("Car").AddComponent<Area::CarController>();
        car.areaID = areaID;
        car.myData = &cheap;
        return car;
    }
    // The last delivery announces the finished car from within the call, so with the desk open the
    // sale is over when this returns.
    static void Complete(Area::CarController& car)
    {
        while (car.GiveRemainingBoxCount() > 0) car.Delivered();
    }
    void OpenDesk() { sell->desk->SetActive(true); }
    bool zoneShown() const { return sell->sellArea->activeSelf(); }
    // Runs from 0 to 1 over the half second, so it is twice the timer: 0.3 s shows 0.6.
    float fill() const { return sell->sellingImage->fillAmount(); }
    bool stepDone() const { return sell->indicatorCompleter->isDone; }
    Vec3 inZone() const { return sell->transform().position(); }
    static constexpr Vec3 kAway{0, 0, 20};

    Scenes::SalesParts parts;
    Area::SellArea* sell = nullptr;
    SaleLog log;
};

TEST_F(SellAreaTest, APlayerWhoStepsOutAfterAThirdOfASecondNeedsOnlyTheRestOnReturning)
{
    engine::GameObject& player = Player(kAway);
    Area::CarController& car = Car();
    Complete(car);
    EXPECT_TRUE(zoneShown()) << "the finished car waits for the player";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ready 0"}));

    player.transform().SetPosition(inZone());
    StepFrames(1);   // the physics step finds the player
    Step(0.3);
    EXPECT_NEAR(sell->timer, 0.3, 0.021);
    player.transform().SetPosition(kAway);
    // Gives physics time to notice that the player has left; the timer may still gain a frame
    // before it holds.
    Step(0.1);
    const float held = sell->timer;
    const float shown = fill();
    Step(1.0);
    EXPECT_FLOAT_EQ(sell->timer, held) << "the timer pauses";
    EXPECT_NEAR(fill(), 2 * held, 0.01f) << "the progress holds";
    EXPECT_NEAR(shown, 2 * held, 0.05f);
    EXPECT_EQ(sell->myCar, &car);

    player.transform().SetPosition(inZone());
    StepFrames(1);
    // With 0.3 held this steps 0.16 s, which stays short of 0.5 even with the frame above; the
    // 0.06 s below then crosses it.
    Step(0.5 - held - 0.04);
    EXPECT_EQ(sell->myCar, &car) << "not yet";
    Step(0.06);
    EXPECT_EQ(sell->myCar, nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ready 0", "pour 0 50", "sold 0"}));
    EXPECT_FALSE(zoneShown());
    EXPECT_FALSE(sell->sellingImage->gameObject().parent()->activeSelf());
    EXPECT_EQ(sell->timer, 0);
    EXPECT_TRUE(stepDone());
}

TEST_F(SellAreaTest, WithTheDeskOpenACarIsSoldInsideItsCompletionWithoutTheTutorialStep)
{
    OpenDesk();
    Area::CarController& car = Car();
    Complete(car);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"pour 0 50", "sold 0", "ready 0"}))
        << "both sale announcements come before the car's ready announcement";
    EXPECT_EQ(sell->myCar, nullptr);
    EXPECT_FALSE(zoneShown());
    Step(0.3);
    // 50 in bills of 5 makes ten, and at one bill per frame 0.3 s is enough.
    EXPECT_EQ(parts.money->moneys.size(), 10u);
    EXPECT_FALSE(stepDone());
    EXPECT_FALSE(sell->isDone);
}

TEST_F(SellAreaTest, ADeskOpenedWhileACarWaitsSellsItOnceOnTheNextFrame)
{
    Area::CarController& first = Car();
    Complete(first);
    ASSERT_TRUE(zoneShown());
    Step(0.2);
    OpenDesk();
    // Opening the desk sells nothing by itself; the sell area acts on it in its next frame.
    EXPECT_EQ(sell->myCar, &first);
    StepFrames(1);
    EXPECT_EQ(sell->myCar, nullptr);
    EXPECT_TRUE(sell->isDone);
    EXPECT_TRUE(stepDone());
    EXPECT_FALSE(zoneShown());

    Area::CarController& second = Car();
    Complete(second);
    StepFrames(5);
    // The first car was ready before the desk opened, the second was sold during its completion,
    // hence the two orders. The five extra frames would show a second sale of the same car.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ready 0", "pour 0 50", "sold 0", "pour 0 50", "sold 0", "ready 0"}));
}

TEST_F(SellAreaTest, TheSaleUsesTheCarLevelInForceWhenItIsMadeAndPoursOneBillPerFrame)
{
    engine::GameObject& player = Player(kAway);
    Complete(Car());
    engine::Prefs::SetInt("CarLevel0", 1);   // upgraded while the car waits
    player.transform().SetPosition(inZone());
    while (sell->myCar && Now() < 5) StepFrames(1);
    ASSERT_EQ(log.lines.at(1), "pour 0 85");
    EXPECT_TRUE(parts.money->isPouring);
    const size_t atSale = parts.money->moneys.size();
    EXPECT_EQ(atSale, 1u) << "the first bill leaves with the sale";
    Step(0.2);
    // One bill at the sale and one for each of ten frames.
    EXPECT_NEAR(double(parts.money->moneys.size()), 11, 1);
    Step(0.2);
    EXPECT_EQ(parts.money->moneys.size(), 17u);
    EXPECT_FALSE(parts.money->isPouring);
}

// A dear car's money comes in fewer, larger bills, so its pour is over within about a
// second as a cheap car's is, and the bills still add up to the price to the last 5.
TEST_F(SellAreaTest, ADearSalePoursAtMostSixtyBillsThatPayItsPriceExactly)
{
    // Up to 300 each bill is worth 5, so 85 gives 17 bills. Above that the count stays at 60 and
    // the bills grow: 7000 is 1400 fives shared among 60 bills.
    struct Case {
        int price, bills;
    };
    engine::GameObject& player = Player(kAway);
    StepFrames(1);
    long long paid = 0;
    for (const Case c : {Case{85, 17}, Case{300, 60}, Case{7000, 60}, Case{2803, 60}, Case{2, 0}}) {
        SCOPED_TRACE(c.price);
        const long long before = wallet.moneyAmount;
        GameEvents::PourMoney(0, c.price);
        Step(1.25);
        EXPECT_FALSE(parts.money->isPouring) << "poured within 1.25 s";
        ASSERT_EQ(parts.money->moneys.size(), size_t(c.bills));
        int lying = 0;
        for (engine::GameObject* bill : parts.money->moneys) {
            const int worth = bill->GetComponent<EnvironmentObjects::MoneyBehavs>()->worth;
            EXPECT_EQ(worth % 5, 0);
            lying += worth;
        }
        // Rounds to the nearest five: 2803 gives 561 fives, so 2805 is paid, and 2 gives none.
        const int fives = int(std::lround(c.price / 5.0));
        EXPECT_EQ(lying, 5 * fives);
        // Walking onto the bills collects them. The player leaves again below, so that the next
        // case's bills lie untouched until they are counted.
        player.transform().SetPosition(parts.money->transform().position());
        Step(1);
        EXPECT_EQ(wallet.moneyAmount - before, 5 * fives);
        paid += 5 * fives;
        player.transform().SetPosition(kAway);
        Step(0.1);
    }
    EXPECT_EQ(wallet.moneyAmount, paid);
}

TEST_F(SellAreaTest, ATamperedCarLevelSellsTheTopKindAndSaysSo)
{
    engine::LogCapture capture;
    // Only levels 0 and 1 have a car, so 99 falls back to the last one, the 85 car.
    engine::Prefs::SetInt("CarLevel0", 99);
    OpenDesk();
    Complete(Car());
    EXPECT_EQ(log.lines.front(), "pour 0 85");
    EXPECT_TRUE(capture.Contains("CarLevel0"));
}

TEST_F(SellAreaTest, AnotherAreasCarIsLeftAlone)
{
    OpenDesk();
    Complete(Car(1));
    GameEvents::PourMoney(1, 50);
    Step(0.2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ready 1", "pour 1 50"}));
    EXPECT_EQ(sell->myCar, nullptr);
    EXPECT_TRUE(parts.money->moneys.empty());
}

TEST_F(SellAreaTest, AMachinesCarsPlacedAgainAfterTheirDriveOffSellAtThePriceOfTheLevelInForce)
{
    cheap.wholeCarPrefab = Scenes::CarPrefab(cheap, false);
    dear.wholeCarPrefab = Scenes::CarPrefab(dear, false);
    Area::ProductArea* machine = nullptr;
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& root = scene().CreateObject("Machine");
        root.transform().SetPosition({0, 0, -10});
        machine = &root.AddComponent<Area::ProductArea>();
        machine->carPos = &scene().CreateObject("CarPos", &root).transform();
    }
    OpenDesk();
    // The machine places its first car in this frame; the loop below needs carController to be
    // set.
    StepFrames(1);
    std::set<Area::CarController*> placed;
    for (int sale = 0; sale < 6; ++sale) {
        // The fifth car was placed as a cheap one at level 0 and still sells for 85; the sixth is
        // the first dear car placed.
        if (sale == 4) engine::Prefs::SetInt("CarLevel0", 1);
        Area::CarController& car = *machine->carController;
        placed.insert(&car);
        Complete(car);   // sold inside its completion
        // Outlasts the drive-off, so the sold car is free to be placed again and the machine holds
        // its next car.
        Step(car.driveOffSeconds + 1);
    }
    std::vector<std::string> pours;
    for (const std::string& line : log.lines)
        if (line.rfind("pour", 0) == 0) pours.push_back(line);
    EXPECT_EQ(pours, (std::vector<std::string>{"pour 0 50", "pour 0 50", "pour 0 50", "pour 0 50", "pour 0 85", "pour 0 85"}));
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 6);
    EXPECT_EQ(placed.size(), 3u) << "two cheap cars taking turns, then a dear one";
    EXPECT_EQ(machine->carController->myData, &dear);
}

}  // namespace
