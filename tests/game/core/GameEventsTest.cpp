/*
 * Checks the event bus by raising its events with distinct arguments and comparing the text that a
 * subscriber writes down. RaiseAll and Recorder meet only through GameEvents: the static raise
 * functions are called on one side, the subscribed methods append a line on the other, and the
 * test compares the lines in order. A second test uses a real scene object whose subscription
 * follows its enabled state. The events are static, so a subscriber has to be removed by
 * Unsubscribe or Clear before it goes away.
 */
#include "game/core/GameEvents.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

using General::GameEvents;

namespace {

// Fake argument objects: the bus only passes their addresses along.
auto* const piece = reinterpret_cast<EnvironmentObjects::PieceBehaviours*>(0x10);
// The addresses differ, so an argument that lands in the wrong place changes the recorded text;
// 0x20 is logged as 32. None of these pointers may be dereferenced, since no object lives there.
auto* const magnet = reinterpret_cast<Player::MagnetController*>(0x20);
auto* const pile = reinterpret_cast<Area::PileArea*>(0x30);
auto* const box = reinterpret_cast<Area::BoxController*>(0x40);
auto* const carrier = reinterpret_cast<Player::BoxCarryController*>(0x50);
auto* const lift = reinterpret_cast<Area::ProductBoxArea*>(0x60);
auto* const car = reinterpret_cast<Area::CarController*>(0x70);

// Writes the address itself as a decimal number, so box at 0x40 reads as 64 in the expected lines.
// The pointer is never followed, which is why the fakes can be passed here.
std::string Name(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// Hears all fifteen events and writes down which one arrived with what.
struct Recorder {
    // One entry per event received, in order of arrival. The whole vector is compared, so a
    // missing, doubled or misplaced event fails the test as surely as a wrong argument.
    std::vector<std::string> heard;
    // Each handler writes the name of its event and then the arguments in parameter order; the
    // expected strings depend on exactly this form.
    void PieceObtained(EnvironmentObjects::PieceBehaviours* a, Player::MagnetController* b, Area::PileArea* c)
    {
        heard.push_back("PieceObtained " + Name(a) + " " + Name(b) + " " + Name(c));
    }
    void BoxJumpOff(int area, Area::BoxController* b) { heard.push_back("BoxJumpOff " + std::to_string(area) + " " + Name(b)); }
    void BoxJumpOffToCar(int area, Area::BoxController* b) { heard.push_back("BoxJumpOffToCar " + std::to_string(area) + " " + Name(b)); }
    void BoxClaimed(Player::BoxCarryController* a, Area::BoxController* b) { heard.push_back("BoxClaimed " + Name(a) + " " + Name(b)); }
    void BoxDelivering(Player::BoxCarryController* a, Area::ProductBoxArea* b) { heard.push_back("BoxDelivering " + Name(a) + " " + Name(b)); }
    void BoxDelivered(Area::ProductBoxArea* a, Area::BoxController* b) { heard.push_back("BoxDelivered " + Name(a) + " " + Name(b)); }
    void CarCompleted(int area, Area::CarController* c) { heard.push_back("CarCompleted " + std::to_string(area) + " " + Name(c)); }
    void CarReadyToSale(int area, Area::CarController* c) { heard.push_back("CarReadyToSale " + std::to_string(area) + " " + Name(c)); }
    void PourMoney(int area, int price) { heard.push_back("PourMoney " + std::to_string(area) + " " + std::to_string(price)); }
    void CarSold(int area, Area::CarController* c) { heard.push_back("CarSold " + std::to_string(area) + " " + Name(c)); }
    // The enum is written as its integer and the bool as 0 or 1, so type 1 with true gives
    // "UpgradeCanvasInteraction 1 1".
    void Canvas(Ui::UpgradeCanvasType u, bool s) { heard.push_back("UpgradeCanvasInteraction " + std::to_string(int(u)) + " " + std::to_string(s)); }
    void StaffUpgraded() { heard.push_back("StaffUpgraded"); }
    void PlayerUpgraded() { heard.push_back("PlayerUpgraded"); }
    void RewardedAdRequested(int i) { heard.push_back("RewardedAdRequested " + std::to_string(i)); }
    void RewardedAdReady() { heard.push_back("RewardedAdReady"); }

    // Pairs each event with the handler that logs its name. Two crossed events of the same
    // signature, such as onCarCompleted and onCarSold, would still compile and would show only as
    // a wrong name in heard.
    void SubscribeAll()
    {
        GameEvents::onPieceObtained.Subscribe(this, &Recorder::PieceObtained);
        GameEvents::onBoxJumpOff.Subscribe(this, &Recorder::BoxJumpOff);
        GameEvents::onBoxJumpOffToCar.Subscribe(this, &Recorder::BoxJumpOffToCar);
        GameEvents::onBoxClaimed.Subscribe(this, &Recorder::BoxClaimed);
        GameEvents::onBoxDelivering.Subscribe(this, &Recorder::BoxDelivering);
        GameEvents::onBoxDelivered.Subscribe(this, &Recorder::BoxDelivered);
        GameEvents::onCarCompleted.Subscribe(this, &Recorder::CarCompleted);
        GameEvents::onCarReadyToSale.Subscribe(this, &Recorder::CarReadyToSale);
        GameEvents::onPourMoney.Subscribe(this, &Recorder::PourMoney);
        GameEvents::onCarSold.Subscribe(this, &Recorder::CarSold);
        GameEvents::onUpgradeCanvasInteraction.Subscribe(this, &Recorder::Canvas);
        GameEvents::onStaffUpgraded.Subscribe(this, &Recorder::StaffUpgraded);
        GameEvents::onPlayerUpgraded.Subscribe(this, &Recorder::PlayerUpgraded);
        GameEvents::onRewardedAdRequested.Subscribe(this, &Recorder::RewardedAdRequested);
        GameEvents::onRewardedAdReady.Subscribe(this, &Recorder::RewardedAdReady);
    }
};

// Raises the events in the order of the expected list. The area numbers differ from call to call,
// so raises of the same shape stay distinguishable. A new event needs a raise here, a handler, a
// subscription and an expected entry.
void RaiseAll()
{
    GameEvents::PieceObtained(piece, magnet, pile);
    GameEvents::BoxJumpOff(1, box);
    GameEvents::BoxJumpOffToCar(2, box);
    GameEvents::BoxClaimed(carrier, box);
    GameEvents::BoxDelivering(carrier, lift);
    GameEvents::BoxDelivered(lift, box);
    GameEvents::CarCompleted(3, car);
    // The negative area shows that the bus hands numbers on without checking or clamping them.
    GameEvents::CarReadyToSale(-4, car);
    GameEvents::PourMoney(5, 125);
    GameEvents::CarSold(6, car);
    GameEvents::UpgradeCanvasInteraction(static_cast<Ui::UpgradeCanvasType>(1), true);
    GameEvents::StaffUpgraded();
    GameEvents::PlayerUpgraded();
    GameEvents::RewardedAdRequested(7);
    GameEvents::RewardedAdReady();
}

// Listens to sales while its object is on, as every listener of the bus does.
class SaleListener : public engine::Component {
public:
    // Areas of the sales heard, in order; a sale heard twice would appear twice.
    std::vector<int> sold;
    void CarSold(int area, Area::CarController*) { sold.push_back(area); }

protected:
    void OnEnable() override { GameEvents::onCarSold.Subscribe(this, &SaleListener::CarSold); }
    // Names the same object and method as OnEnable, so that the same subscription is taken away.
    // If it stayed, sale 1 in the test below would be recorded while the object is off.
    void OnDisable() override { GameEvents::onCarSold.Unsubscribe(this, &SaleListener::CarSold); }
};

class GameEventsTest : public testing_support::GameFixture {};

}  // namespace

TEST_F(GameEventsTest, EachRaiseReachesItsOwnEventWithItsArgumentsUnchanged)
{
    RaiseAll();   // nobody listens yet: nothing happens
    // Subscribing after the first RaiseAll shows that raises are not queued for later listeners:
    // fifteen lines are expected, not thirty.
    Recorder r;
    r.SubscribeAll();
    RaiseAll();
    const std::vector<std::string> expected = {
        "PieceObtained 16 32 48", "BoxJumpOff 1 64", "BoxJumpOffToCar 2 64", "BoxClaimed 80 64", "BoxDelivering 80 96",
        "BoxDelivered 96 64", "CarCompleted 3 112", "CarReadyToSale -4 112", "PourMoney 5 125", "CarSold 6 112",
        "UpgradeCanvasInteraction 1 1", "StaffUpgraded", "PlayerUpgraded", "RewardedAdRequested 7", "RewardedAdReady"};
    EXPECT_EQ(r.heard, expected);

    // Also needed for lifetime: r is a local that was subscribed by address, so the static events
    // must drop it before the test returns.
    GameEvents::Clear();
    RaiseAll();
    EXPECT_EQ(r.heard.size(), expected.size()) << "Clear leaves no subscriber on any event";
}

TEST_F(GameEventsTest, AListenerSwitchedOffAndOnAgainHearsEachLaterSaleOnce)
{
    // The lambda limits the BuildScope to the creation of the object. It closes before sale 0, by
    // which time the listener must already be subscribed.
    auto* listener = [&] {
        engine::Scene::BuildScope build(scene());
        return &scene().CreateObject("Listener").AddComponent<SaleListener>();
    }();
    GameEvents::CarSold(0, car);
    // Sale 1 falls while the object is off and is missed. Switching it on subscribes again, so
    // sale 2 must arrive once: {0, 2}, not {0, 2, 2}.
    listener->gameObject().SetActive(false);
    GameEvents::CarSold(1, car);
    listener->gameObject().SetActive(true);
    GameEvents::CarSold(2, car);
    EXPECT_EQ(listener->sold, (std::vector<int>{0, 2}));
}
