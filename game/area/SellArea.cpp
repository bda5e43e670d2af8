/*
 * Turns a completed car into money for one area. CarFinished stores the car in myCar; it is sold
 * there and then if the desk is active, otherwise Update counts the player's time in the zone and
 * ends the sale through CloseAndSell. Sell raises the money event, which this class also
 * subscribes to, so its own PourMoney handler starts the bill coroutine. myCar links these steps:
 * while it is null, Update starts no sale and Sell does nothing.
 */
#include "game/area/SellArea.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/area/CarController.h"
#include "game/area/MoneyArea.h"
#include "game/area/MoneyBehavs.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/tutorial/IndicatorCompleter.h"

namespace Area {

using General::GameEvents;

void SellArea::Start() { dataContainer = General::DataContainer::dataContainer; }

void SellArea::OnEnable()
{
    GameEvents::onCarCompleted.Subscribe(this, &SellArea::CarFinished);
    GameEvents::onPourMoney.Subscribe(this, &SellArea::PourMoney);
}

void SellArea::OnDisable()
{
    GameEvents::onCarCompleted.Unsubscribe(this, &SellArea::CarFinished);
    GameEvents::onPourMoney.Unsubscribe(this, &SellArea::PourMoney);
}

bool SellArea::IsDeskActive() const { return desk && desk->activeInHierarchy(); }
bool SellArea::IsZoneShown() const { return sellArea && sellArea->activeInHierarchy(); }
void SellArea::ShowZone(bool on)
{
    if (sellArea) sellArea->SetActive(on);
}
void SellArea::ShowProgress(bool on)
{
    if (!sellingImage) return;
    if (engine::GameObject* display = sellingImage->gameObject().parent()) display->SetActive(on);
}

void SellArea::CompleteStep()
{
    // The isDone test keeps later sales from completing the same tutorial step again.
    if (indicatorCompleter && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
}

void SellArea::CarFinished(int areaId, CarController* cc)
{
    // The event is shared by the areas, so a car from another line must not replace the one
    // waiting here.
    if (areaId != areaID) return;
    myCar = cc;
    if (!IsDeskActive()) {
        ShowZone(true);
        return;
    }
    ShowZone(false);
    Sell();
}

void SellArea::OnTriggerEnter(engine::Collider& other)
{
    if (!IsZoneShown() || !other.CompareTag("Player")) return;
    if (!IsDeskActive()) {
        isPlayerSelling = true;
        return;
    }
    isPlayerSelling = false;
    ShowZone(false);
    Sell();
}

void SellArea::OnTriggerExit(engine::Collider& other)
{
    // The timer keeps its value: coming back finishes the same sale.
    if (IsZoneShown() && other.CompareTag("Player")) isPlayerSelling = false;
}

void SellArea::Update()
{
    if (sellingImage) {
        const float fill = sellingImage->fillAmount();
        // Doubling the timer maps 0 to 0.5 s onto a fill of 0 to 1, and each frame covers 35% of
        // the gap. With the timer at 0.25 the target is 0.5, so an empty bar goes to 0.175, then
        // to about 0.289. This runs before the myCar test so the bar can still sink after a sale
        // has reset the timer.
        sellingImage->SetFillAmount(fill + (2 * timer - fill) * 0.35f);
    }
    if (!myCar) return;

    if (isPlayerSelling && !IsDeskActive()) {
        timer += engine::Time::deltaTime();
        ShowZone(true);
        ShowProgress(true);
        // A hair of slack, so that whole frames adding up to half a second count as reaching it.
        if (timer >= kSellSeconds - 1e-4f) {
            CompleteStep();
            CloseAndSell();
        }
    }
    // A car that was already waiting when the desk opened.
    if (myCar && IsDeskActive() && !isDone && myCar->GiveRemainingBoxCount() <= 0) {
        CompleteStep();
        CloseAndSell();
        isDone = true;
    }
}

void SellArea::CloseAndSell()
{
    ShowProgress(false);
    ShowZone(false);
    timer = 0;
    isPlayerSelling = false;
    Sell();
}

int SellArea::GiveSellPrice() const
{
    if (!dataContainer) return 0;
    const std::vector<Data::CarData*>* list = dataContainer->CarsOfArea(areaID);
    if (!list || list->empty()) {
        engine::Log::Error("SellArea '" + name() + "': area " + std::to_string(areaID) + " has no car list; sold for 0");
        return 0;
    }
    const std::vector<Data::CarData*>& cars = *list;
    // The level in force now, not the one the car was built at; a tampered level is clamped.
    int level = 0;
    Data::StoredValues::ReadLevel(Data::StoredValues::Key("CarLevel", areaID), level, int(cars.size()));
    return cars[size_t(level)] ? cars[size_t(level)]->GiveSellPrice() : 0;
}

void SellArea::Sell()
{
    CarController* car = myCar;
    if (!car) return;
    // Drawn once and kept, because GiveSellPrice picks at random and a second call could give
    // another amount.
    const int price = GiveSellPrice();
    General::SoundManager::SoundPlayAt(General::SoundType::CarSoldSound, transform().position());
    GameEvents::PourMoney(areaID, price);
    GameEvents::CarSold(areaID, car);
    // A listener may already have handed over the next car; keep that one.
    if (myCar == car) myCar = nullptr;
}

void SellArea::PourMoney(int areaId, int c)
{
    if (areaId != areaID) return;
    PourBills(int(std::lround(c / 5.0)));
}

int SellArea::BillCount(int fives) { return std::clamp(fives, 0, kMostBills); }

int SellArea::BillWorth(int fives, int i)
{
    const int bills = BillCount(fives);
    if (bills <= 0) return 0;
    // The remainder is spread one five at a time over the first bills. A price of 7000 is 1400
    // fives on 60 bills: 23 each with 20 left over, so 20 bills are worth 120 and 40 are worth
    // 115.
    return EnvironmentObjects::MoneyBehavs::kWorth * (fives / bills + (i < fives % bills ? 1 : 0));
}

engine::Task SellArea::PourBills(int fives)
{
    const int bills = BillCount(fives);
    if (!myMoneyArea) {
        engine::Log::Error("SellArea '" + name() + "': no money area to pour " + std::to_string(bills) + " bills onto");
        co_return;
    }
    MoneyArea& area = *myMoneyArea;
    const engine::Transform& from = moneyPourPosition ? *moneyPourPosition : transform();
    // The flag stays up across every wait of the loop, up to 60 times 0.02 s, and drops only after
    // the last bill's delay.
    area.isPouring = true;
    for (int i = 0; i < bills; ++i) {
        area.PourMoney(from, BillWorth(fives, i));
        co_await engine::Delay(kBillSeconds);
    }
    area.isPouring = false;
}

}  // namespace Area
