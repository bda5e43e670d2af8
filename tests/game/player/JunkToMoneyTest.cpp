// One car from junk to money, the way a player makes it: only the floating joystick is
// touched, through injected touches, in the factory's own first line built from the
// authored tuning.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "game/area/BoxArea.h"
#include "game/area/CarController.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletManager.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/BuildAssembly.h"
#include "game/scene/factory/BuildPlayer.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "game/scene/factory/BuildSales.h"
#include "tests/support/FirstLine.h"
#include "tests/support/GameFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The first production line and its sales floor, as the factory lays them out, and the
// player standing between the pile and the grinder.
class JunkToMoney : public testing_support::GameFixture {
protected:
    JunkToMoney()
    {
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(7);   // the same pile and prices whatever ran before
        engine::Scene::BuildScope build(scene());
        testing_support::FirstLine first = testing_support::FirstLine::Build(scene());
        data = first.data;
        line = first.line;
        cars = first.cars;
        sales = first.sales;
        player = Scenes::BuildPlayer(scene(), first.spot.origin + Vec3(-3, 0, kCorridor));
        General::GameEvents::onPourMoney.Subscribe(this, &JunkToMoney::Priced);
        General::SoundManager::onSoundPlay.Subscribe(this, &JunkToMoney::Heard);
        General::SoundManager::onSoundPlayAt.Subscribe(this, &JunkToMoney::HeardAt);
    }
    ~JunkToMoney() override
    {
        Release();
        app.Quit();
        General::WalletManager::Clear();
        General::SoundManager::Clear();
    }

    void Priced(int, int price) { salePrice = price; }
    void Heard(General::SoundType st) { heard.insert(st); }
    void HeardAt(General::SoundType st, Vec3, float) { heard.insert(st); }

    // The finger on the stick: down in the middle of its area, then dragged toward the
    // way to go, a full ring radius away (full deflection).
    void Push(Vec2 direction)
    {
        if (!touching_) {
            engine::Input::InjectTouchDown(0, kTouch);
            StepFrames(1);
            touching_ = true;
        }
        engine::Input::InjectTouchMove(0, kTouch + glm::normalize(direction) * 130.0f);
    }
    void Release()
    {
        if (touching_) engine::Input::InjectTouchUp(0, kTouch);
        touching_ = false;
        StepFrames(1);
    }

    Vec3 at() const { return player.player->transform().position(); }

    // Steers through `via` and on toward `to` until `done` holds (or, without one, until
    // it stands within half a metre); false when `seconds` run out first.
    bool Walk(std::vector<Vec3> via, Vec3 to, std::function<bool()> done, double seconds = 20)
    {
        const double end = Now() + seconds;
        via.push_back(to);
        size_t leg = 0;
        while (Now() < end) {
            const bool last = leg + 1 == via.size();
            Vec3 way = via[leg] - at();
            way.y = 0;
            if (last && (done ? done() : glm::length(way) < 0.5f)) {
                Release();
                return true;
            }
            if (!last && glm::length(way) < 0.6f) {
                ++leg;
                continue;
            }
            if (glm::length(way) > 0.05f) Push({way.x, way.z});
            StepFrames(1);
        }
        Release();
        return false;
    }

    // Goes round the pile's bin side by side, reaching in with the magnet from each,
    // until it is full; back on the walkway in front of the bin afterwards.
    bool Collect(const Vec3& pile, Player::MagnetController& magnet, double seconds = 40)
    {
        const float r = 2.9f;   // beyond the bin's walls
        const Vec3 sides[] = {{0, 0, r}, {-r, 0, 0}, {0, 0, -r}, {r, 0, 0}};
        const Vec3 corners[] = {{-r, 0, r}, {-r, 0, -r}, {r, 0, -r}, {r, 0, r}};
        const double end = Now() + seconds;
        int side = 0;
        while (true) {
            Walk({}, pile + sides[side], nullptr, 6);
            Walk({}, pile, [&] { return magnet.IsMax(); }, 1.5);
            Walk({}, pile + sides[side], nullptr, 3);
            if (magnet.IsMax() || Now() > end) break;
            Walk({}, pile + corners[side], nullptr, 6);
            side = (side + 1) % 4;
        }
        // Round the bin, never across it, back to its front.
        for (int corner = side; side != 0 && corner < 4; ++corner) Walk({}, pile + corners[corner], nullptr, 6);
        Walk({}, pile + sides[0], nullptr, 6);
        return magnet.IsMax();
    }

    void WaitFor(const std::function<bool()>& condition, double seconds)
    {
        const double end = Now() + seconds;
        while (!condition() && Now() < end) StepFrames(1);
    }

    Vec3 Corridor(float x) const { return {x, 0, kCorridor}; }

    static constexpr float kCorridor = 2.9f;   // the walkway in front of the line's machines
    static constexpr Vec2 kTouch{960, 300};

    General::DataContainer* data = nullptr;
    Scenes::ProductionLineParts line;
    Scenes::AssemblyParts cars;
    Scenes::SalesParts sales;
    Scenes::PlayerParts player;
    int salePrice = 0;
    std::set<General::SoundType> heard;   // every kind of sound the game asked for

private:
    bool touching_ = false;
};

TEST_F(JunkToMoney, APlayerSteeredOnlyByTheJoystickTurnsOneCarFromJunkIntoMoney)
{
    Player::MagnetController& magnet = *player.magnet;
    Player::BoxCarryController& carrier = *player.boxCarrier;
    const Vec3 pile = line.pile->transform().position();
    const Vec3 grinder = line.grinder->transform().position();
    const Vec3 output = line.output->transform().position();
    const Vec3 lift = cars.lift->transform().position();
    const int startMoney = data->walletData->moneyAmount;
    Step(3.0);   // the pile fills and the machine places the first car
    ASSERT_NE(cars.machine->carController, nullptr);

    int trips = 0;
    while (!sales.sell->myCar && trips++ < 6) {
        SCOPED_TRACE("trip " + std::to_string(trips));
        // Junk: fill the magnet at the pile, pour it into the grinder.
        ASSERT_TRUE(Collect(pile, magnet)) << magnet.CurrentPieceCount();
        ASSERT_TRUE(Walk({Corridor(pile.x), Corridor(grinder.x - 3)}, grinder, [&] { return magnet.CurrentPieceCount() == 0; }));
        // Boxes: take what the output holds (waiting for the grinder), carry it onto the lift.
        const double waitUntil = Now() + 8;
        ASSERT_TRUE(Walk({Corridor(grinder.x - 1), Corridor(output.x)}, output, [&] {
            return carrier.IsMax() || (Now() > waitUntil && carrier.currentBoxCount > 0);
        }));
        ASSERT_TRUE(Walk({Corridor(output.x + 1.5f)}, lift, [&] { return carrier.currentBoxCount == 0 && !carrier.isDelivering; }));
        Walk({}, Corridor(lift.x), nullptr, 5);
        WaitFor([&] { return sales.sell->myCar != nullptr; }, 6);   // the boxes ride up into the car
    }
    ASSERT_NE(sales.sell->myCar, nullptr) << "the car was not completed";
    ASSERT_TRUE(sales.sell->sellArea->activeSelf());

    // Sale: stand half a second in the sell zone.
    const Vec3 sellZone = sales.sell->transform().position();
    ASSERT_TRUE(Walk({Corridor(lift.x + 3), Corridor(sellZone.x)}, sellZone, [&] { return sales.sell->myCar == nullptr; }));
    EXPECT_GE(salePrice, 40);
    EXPECT_EQ(salePrice % 5, 0);
    Step(0.5);   // the bills pour out
    ASSERT_EQ(int(sales.money->moneys.size()), salePrice / 5);
    ASSERT_FALSE(sales.money->isPouring);

    // Money: walk over the bills.
    const Vec3 bills = sales.money->transform().position();
    ASSERT_TRUE(Walk({}, bills, [&] { return sales.money->moneys.empty(); }, 10));
    Step(1.0);
    EXPECT_EQ(data->walletData->moneyAmount, startMoney + salePrice);

    // Every step of the road was heard.
    using General::SoundType;
    for (SoundType st : {SoundType::MagnetSound, SoundType::PourSound, SoundType::GrindSound, SoundType::BoxOutSound,
                         SoundType::HoldingSound, SoundType::ReleaseSound, SoundType::LiftSound, SoundType::CarPartSound,
                         SoundType::CarFinishedSound, SoundType::CarSoldSound, SoundType::BillsLandSound, SoundType::MoneyEarnSound})
        EXPECT_TRUE(heard.count(st)) << "no sound of kind " << int(st);
}

}  // namespace
