/*
 * Checks the three stations that sell car kinds, grinder levels and box lift levels through a pay
 * spot. About half a second after the start or a purchase, a station's check reads the stored
 * level, then sets the spot's price and caption or hides the spot when nothing is left to sell. A
 * purchase raises the stored level at once, but the new price comes only with the next check. The
 * tests therefore write stored levels first, step past the half second, and use Buy to skip the
 * long stay.
 */
#include "game/upgrade/UpgradeStation.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/area/GrinderManager.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/AreaData.h"
#include "game/scene/factory/BuildUpgradeStations.h"
#include "game/upgrade/BoxLiftUpgradeArea.h"
#include "game/upgrade/CarUpgradeArea.h"
#include "game/upgrade/GrinderUpgradeArea.h"
#include "tests/game/upgrade/UpgradeFixture.h"

using engine::GameObject;

namespace {

// Area 2's grinder (three levels), box lift (four levels) and machine, switched off so
// only the stations act on them; four car kinds for every line; the three stations as
// the scene builds them.
class UpgradeStations : public testing_support::UpgradeFixture {
protected:
    UpgradeStations()
    {
        for (int i = 0; i < 4; ++i) {
            kinds[i].carLevel = i;
            // Indexed by the car level being bought: stored level 0 sells at 100 and stored level
            // 2 at 900. The kinds share one table, so a test does not depend on which kind the
            // price is read from.
            kinds[i].upgradePrice = {0, 100, 300, 900};
        }
        areaRecords[0].areaId = 3;
        areaRecords[1].areaId = 2;
        engine::Scene::BuildScope build(scene());
        data->product1Cars = data->product3Cars = {&kinds[0], &kinds[1], &kinds[2], &kinds[3]};
        data->areas = {&areaRecords[0], &areaRecords[1]};   // shorter than the area numbers, and out of order
        data->particleContainer->levelUpEffect = &scene().CreateObject("LevelUp").AddComponent<engine::ParticleSystem>();

        GameObject& machines = scene().CreateObject("Machines");
        machines.SetActive(false);
        GameObject& grinderObject = scene().CreateObject("Grinder", &machines);
        grinderObject.transform().SetPosition({-10, 0, 0});
        grinder = &grinderObject.AddComponent<Area::GrinderManager>();
        grinder->areaID = 2;
        // A row's price is what it costs to leave that row for the next: 250 buys the second level
        // and 700 the third. The last row has 0, as nothing follows it.
        for (int price : {250, 700, 0}) {
            Area::GrinderInfo row;
            row.grinderObject = &scene().CreateObject("Level", &grinderObject);
            row.upgradePrice = price;
            grinder->grinders.push_back(row);
        }
        grinder->levelUpPos = &grinderObject.transform();
        GameObject& liftObject = scene().CreateObject("Lift", &machines);
        liftObject.transform().SetPosition({0, 0, -10});
        lift = &liftObject.AddComponent<Area::ProductBoxArea>();
        lift->areaID = 2;
        // The first number is the box count and the last the price of the next row. Stored level 1
        // thus means 9 boxes, with 600 to pay for the row of 12.
        lift->levels = {{6, 0.8f, 200}, {9, 0.6f, 600}, {12, 0.45f, 1500}, {16, 0.3f, 0}};
        // Starts in the first row, so a test can tell that a station's check moved the lift to its
        // stored row.
        lift->currLevelInfo = lift->levels[0];
        GameObject& machineObject = scene().CreateObject("Machine", &machines);
        machineObject.transform().SetPosition({10, 0, 0});
        machine = &machineObject.AddComponent<Area::ProductArea>();
        machine->areaID = 2;
        machine->carPos = &scene().CreateObject("CarPos", &machineObject).transform();

        // Comes last because the stations are handed the grinder, lift and machine by reference.
        stations = Scenes::BuildUpgradeStations(scene().CreateObject("Stations"), *data, {}, *grinder, *lift, *machine);
    }

    ~UpgradeStations() override { app.Quit(); }   // saves while this fixture's records still exist

    std::string Caption(const Upgrade::MoneyInteraction& spot) const { return spot.headerText->text; }
    // Pays the spot's price at once, as a long stay would, and lets its done action run.
    void Buy(Upgrade::MoneyInteraction& spot)
    {
        wallet.moneyAmount += spot.neededAmount - spot.currAmount;
        // Makes the paid amount equal to the price. The spot treats this like a price met by
        // payments and runs its done action in the next frame.
        spot.ResetPaid(spot.neededAmount);
        Frames(1);
    }

    Data::CarData kinds[4];
    Data::AreaData areaRecords[2];
    Area::GrinderManager* grinder = nullptr;
    Area::ProductBoxArea* lift = nullptr;
    Area::ProductArea* machine = nullptr;
    Scenes::StationParts stations;
};

TEST_F(UpgradeStations, AtCarLevelTwoTheSpotSellsTheLastKindAndOncePaidTheStationIsGone)
{
    // Written before the first frame, so the station's first check finds it.
    engine::Prefs::SetInt("CarLevel2", 2);
    auto& spot = *stations.car->moneyInteractionArea;
    Seconds(0.3);
    EXPECT_EQ(spot.neededAmount, 0) << "inert until the check, half a second in";
    // The two steps of 0.3 s lie on either side of the check at half a second.
    Seconds(0.3);
    EXPECT_EQ(Caption(spot), "NEW CAR");
    EXPECT_EQ(spot.neededAmount, 900) << "the price of car level 3";

    Buy(spot);
    EXPECT_EQ(engine::Prefs::GetInt("CarLevel2"), 3);
    EXPECT_EQ(data->particleContainer->levelUpEffect->playCount(), 1);
    EXPECT_EQ(data->particleContainer->levelUpEffect->transform().position(), machine->carPos->position());
    // The paid amount is cleared together with the purchase. Otherwise a stop before the next
    // check would leave a full price stored, and the next run could buy again with it.
    EXPECT_EQ(spot.currAmount, 0);
    EXPECT_EQ(engine::Prefs::GetInt(spot.StoredKey()), 0) << "nothing left paid in, should the game stop now";
    EXPECT_TRUE(spot.gameObject().activeSelf());
    // Hiding is the check's work, so the spot stays visible until half a second after the
    // purchase.
    Seconds(0.55);
    EXPECT_FALSE(spot.gameObject().activeSelf()) << "the last kind is bought";
    EXPECT_EQ(engine::Prefs::GetInt("CarLevel2"), 3);
}

TEST_F(UpgradeStations, AGrinderOfThreeRowsSellsLevelTwoThenThreeThenHidesItsSpot)
{
    auto& spot = *stations.grinder->moneyInteractionArea;
    Seconds(0.6);
    EXPECT_EQ(stations.grinder->myArea, &areaRecords[1]) << "the record is found by its id";
    // Stored levels count from 0 and captions from 1, and the caption names the level for sale:
    // stored 0 shows LVL 2.
    EXPECT_EQ(Caption(spot), "LVL 2");
    EXPECT_EQ(spot.neededAmount, 250);
    Buy(spot);
    EXPECT_EQ(engine::Prefs::GetInt("Grinder2Level"), 1);
    EXPECT_TRUE(engine::Prefs::HasKey("AreaData2")) << "its record is saved after the purchase";
    Seconds(0.6);
    EXPECT_EQ(grinder->currentGrinder, &grinder->grinders[1]);
    EXPECT_TRUE(grinder->grinders[1].grinderObject->activeSelf());
    EXPECT_EQ(Caption(spot), "LVL 3");
    EXPECT_EQ(spot.neededAmount, 700);
    Buy(spot);
    Seconds(0.6);
    EXPECT_FALSE(spot.gameObject().activeSelf());
    // 2 is the index of the last of the three rows, so the stored level ends inside the table.
    EXPECT_EQ(engine::Prefs::GetInt("Grinder2Level"), 2);
}

TEST_F(UpgradeStations, TheLiftStationPutsTheStoredLevelInForceAndSellsTheNext)
{
    engine::Prefs::SetInt("BoxLiftArea2", 1);
    auto& spot = *stations.lift->moneyInteractionArea;
    Seconds(0.6);
    EXPECT_EQ(lift->currLevelInfo.maxBoxCount, 9) << "the check made the lift take its stored row";
    EXPECT_EQ(Caption(spot), "LVL 3");
    EXPECT_EQ(spot.neededAmount, 600);
    Buy(spot);
    Seconds(0.6);
    EXPECT_EQ(lift->currLevelInfo.maxBoxCount, 12);
    EXPECT_EQ(spot.neededAmount, 1500);
}

TEST_F(UpgradeStations, MoneyPaidInBeforeARestartIsStillThereAfterTheCheck)
{
    // The spot's key is its parent's name followed by its id. The spot picks up the 90 when it
    // starts, and the check may set the price to 100 but must not clear what was paid, leaving 10
    // to go.
    engine::Prefs::SetInt("CarStation20", 90);
    auto& spot = *stations.car->moneyInteractionArea;
    Seconds(0.6);
    EXPECT_EQ(spot.neededAmount, 100);
    EXPECT_EQ(spot.currAmount, 90);
    EXPECT_EQ(engine::Prefs::GetInt("CarLevel2"), 0) << "not yet bought";
}

TEST_F(UpgradeStations, ReEnteringDuringTheCheckBuysNothingAndAStoredLevelPastTheTableIsClamped)
{
    auto& spot = *stations.grinder->moneyInteractionArea;
    Seconds(0.6);
    // Enough for the second level's 700 as well, so a lack of money cannot be what prevents a
    // second purchase.
    wallet.moneyAmount = 5000;
    Buy(spot);
    // The player walks on and off and on again while the check runs.
    Enter(spot);
    Leave(spot);
    Enter(spot);
    Seconds(0.4);
    EXPECT_EQ(engine::Prefs::GetInt("Grinder2Level"), 1) << "one level for one price";
    Seconds(0.3);
    EXPECT_EQ(spot.neededAmount, 700);

    engine::LogCapture log;
    // Three rows allow indexes 0 to 2, so 9 has to come down to 2. That is the last row, which
    // sells nothing, so the spot is hidden as well.
    engine::Prefs::SetInt("Grinder2Level", 9);
    // Called directly because a changed stored level takes effect only when a check runs.
    stations.grinder->CheckMyGrinder();
    Seconds(0.6);
    EXPECT_FALSE(spot.gameObject().activeSelf());
    EXPECT_EQ(grinder->currentGrinder, &grinder->grinders[2]);
    EXPECT_TRUE(log.Contains("Grinder2Level"));
}

}  // namespace
