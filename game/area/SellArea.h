#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorCompleter;
}

namespace Area {

class CarController;
class MoneyArea;

// Sells the car its area's machine has just completed: at once while the area's desk is
// open, else once the player has stood half a second in the shown sell zone. A sale
// announces the money to pour, then the sold car, and pours the bills onto its money area.
class SellArea : public engine::Component {
public:
    static constexpr float kSellSeconds = 0.5f;
    static constexpr float kBillSeconds = 0.02f;
    // A dear car's sale pours this many bills at most, each worth more than 5, so that its
    // pour stays over in a second or so: a 7000 car in bills of 5 poured for 28 s, and the
    // money area gives nothing while a sale pours.
    static constexpr int kMostBills = 60;

    int areaID = 0;
    engine::GameObject* desk = nullptr;              // while active in the scene, sales need no player
    engine::GameObject* sellArea = nullptr;          // the visible zone, shown while a car waits for the player
    MoneyArea* myMoneyArea = nullptr;
    engine::Transform* moneyPourPosition = nullptr;  // where every bill starts its jump
    engine::Image* sellingImage = nullptr;           // the player's progress; its parent is the progress display
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;
    General::DataContainer* dataContainer = nullptr;
    CarController* myCar = nullptr;                  // the finished car waiting to be sold
    bool isPlayerSelling = false;
    bool isDone = false;                             // the late desk has sold once
    float timer = 0;                                 // seconds the player has stood in the zone for this car

    void CarFinished(int areaId, CarController* cc);
    // The money announcement of this area: pours price / 5 bills, one every 0.02 s, or
    // kMostBills bills sharing the price for a dearer car.
    void PourMoney(int areaId, int c);
    // What bill `i` of a sale of `fives` times 5 is worth: a multiple of 5, the sale's
    // bills adding up to its price exactly.
    static int BillWorth(int fives, int i);
    static int BillCount(int fives);
    // The price the stored car level gives now, from this area's car list.
    int GiveSellPrice() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsDeskActive() const;
    bool IsZoneShown() const;
    void ShowZone(bool on);
    void ShowProgress(bool on);
    void CompleteStep();
    // Ends the player's or the late desk's sale: progress and zone hidden, timer reset.
    void CloseAndSell();
    void Sell();
    engine::Task PourBills(int bills);
};

}  // namespace Area
