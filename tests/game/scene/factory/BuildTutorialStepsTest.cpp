#include "game/scene/factory/BuildTutorialSteps.h"

#include <functional>
#include <map>
#include <set>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/time/Screen.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/ProductArea.h"
#include "game/area/SellArea.h"
#include "game/core/DataContainer.h"
#include "game/core/WalletManager.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/player/PlayerController.h"
#include "game/scene/assets/TutorialAssets.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/upgrade/AreaOpenClose.h"
#include "game/upgrade/CarUpgradeArea.h"
#include "game/upgrade/MoneyInteraction.h"
#include "tests/support/GameFixture.h"

using Tutorial::IndicatorCompleter;

namespace {

// The whole factory scene from the shipped tuning, on a fresh store.
class TutorialSteps : public testing_support::GameFixture {
protected:
    // `before` sets up the store as an earlier run left it.
    explicit TutorialSteps(const std::function<void()>& before = {})
    {
        if (before) before();
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(7);
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
        steps = data.tutorial.steps;
        Scenes::BuildGameScene(scene(), std::move(data));
        manager = General::DataContainer::dataContainer->indicatorManager;
        player = scene().FindObjectOfType<Player::PlayerController>(true);
    }
    ~TutorialSteps() override
    {
        app.Quit();
        Tutorial::IndicatorManager::Clear();
        General::WalletManager::Clear();
    }

    std::vector<IndicatorCompleter*> Completers() { return scene().FindObjectsOfType<IndicatorCompleter>(true); }

    IndicatorCompleter* CompleterOf(int step)
    {
        for (IndicatorCompleter* c : Completers())
            if (c->stepID == step) return c;
        return nullptr;
    }

    bool Opened(size_t step) const
    {
        return manager->currentIndicator == &manager->indicators[step] && manager->currentStep == int(step) &&
               manager->arrowObj->activeSelf();
    }

    bool WaitFor(const std::function<bool()>& condition, double seconds)
    {
        const double end = Now() + seconds;
        while (!condition() && Now() < end) StepFrames(1);
        return condition();
    }

    Upgrade::MoneyInteraction* DeskSpot(int areaID)
    {
        for (auto* opener : scene().FindObjectsOfType<General::AreaOpenClose>(true))
            if (opener->myID == Scenes::DeskOpenerID(areaID)) return opener->moneyInteraction;
        return nullptr;
    }
    Area::CarUpgradeArea* CarStation(int areaID)
    {
        for (auto* station : scene().FindObjectsOfType<Area::CarUpgradeArea>(true))
            if (station->carProductArea->areaID == areaID) return station;
        return nullptr;
    }

    std::vector<Scenes::TutorialStepAsset> steps;
    Tutorial::IndicatorManager* manager = nullptr;
    Player::PlayerController* player = nullptr;
};

template <class T> T* OfArea(const engine::Scene& scene, int areaID)
{
    for (T* t : scene.FindObjectsOfType<T>(true))
        if (t->areaID == areaID) return t;
    return nullptr;
}

TEST_F(TutorialSteps, EveryShippedStepPointsAtItsPlaceAndIsEndedByTheComponentThatNoticesIt)
{
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(manager->indicators.size(), steps.size());
    ASSERT_GE(steps.size(), 6u) << "the first car's road at least";

    // Where each target's completer must sit: what notices the player finish there.
    using Slot = std::function<IndicatorCompleter*(const Scenes::TutorialStepAsset&)>;
    const std::map<Scenes::TutorialTarget, Slot> slots = {
        {Scenes::TutorialTarget::Pile, [&](auto& s) { return s.kind == General::PieceType::PaintPiece ? player->paintPileIndicatorCompleter : player->indicatorCompleter; }},
        {Scenes::TutorialTarget::Grinder, [&](auto& s) { return OfArea<Area::GrinderManager>(scene(), s.areaID)->getPiecesIndicatorCompleter; }},
        {Scenes::TutorialTarget::Output, [&](auto& s) { return s.kind == General::PieceType::PaintPiece ? player->barrelIndicatorCompleter : player->boxIndicatorCompleter; }},
        {Scenes::TutorialTarget::Lift, [&](auto& s) { return (s.kind == General::PieceType::PaintPiece ? player->myBarrelCarrier : player->myCarrier)->indicatorCompleter; }},
        {Scenes::TutorialTarget::SellZone, [&](auto& s) { return OfArea<Area::SellArea>(scene(), s.areaID)->indicatorCompleter; }},
        {Scenes::TutorialTarget::MoneyArea, [&](auto& s) { return OfArea<Area::MoneyArea>(scene(), s.areaID)->indicatorCompleter; }},
        {Scenes::TutorialTarget::Desk, [&](auto& s) { return DeskSpot(s.areaID)->indicatorCompleter; }},
        {Scenes::TutorialTarget::CarUpgrade, [&](auto& s) { return CarStation(s.areaID)->indicatorCompleter; }},
    };
    std::set<engine::Transform*> places;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        const Tutorial::IndicatorInfo& ii = manager->indicators[i];
        EXPECT_EQ(ii.id, int(i));
        ASSERT_NE(ii.showArea, nullptr);
        EXPECT_TRUE(places.insert(ii.showArea).second) << "two steps point at one place";
        EXPECT_EQ(ii.openCanvas != nullptr, !steps[i].hint.empty());
        IndicatorCompleter* completer = slots.at(steps[i].target)(steps[i]);
        ASSERT_NE(completer, nullptr);
        EXPECT_EQ(completer->stepID, int(i));
    }
    // No stray completer: each one ends a step that exists, and no step has two.
    std::set<int> numbers;
    for (IndicatorCompleter* c : Completers()) {
        EXPECT_TRUE(c->stepID >= 0 && c->stepID < int(steps.size())) << c->stepID;
        EXPECT_TRUE(numbers.insert(c->stepID).second) << "step " << c->stepID << " has two completers";
    }
    EXPECT_EQ(numbers.size(), steps.size());
}

TEST_F(TutorialSteps, FillingTheMagnetAtTheMetalPileByJoystickEndsTheFirstStepStoresItAndOpensTheNext)
{
    ASSERT_EQ(steps.at(0).name, "metal pile");
    Step(3.0);   // the pile fills up
    ASSERT_TRUE(Opened(0));
    const engine::Vec3 pile = manager->indicators[0].showArea->position();
    EXPECT_EQ(manager->arrowObj->transform().position(), pile);

    // The finger on the stick, dragged toward the pile until the magnet is full.
    const engine::Vec2 touch{960, 300};
    engine::Input::InjectTouchDown(0, touch);
    StepFrames(1);
    IndicatorCompleter& first = *player->indicatorCompleter;
    EXPECT_TRUE(WaitFor([&] {
        engine::Vec3 way = pile - player->transform().position();
        // The way to go as the player sees it on the screen.
        engine::Input::InjectTouchMove(0, touch + glm::normalize(engine::Camera::main()->ScreenDirection(way)) * 130.0f);
        return first.isDone;
    }, 20)) << player->myMagnet->CurrentPieceCount() << " pieces";
    engine::Input::InjectTouchUp(0, touch);
    EXPECT_TRUE(player->myMagnet->IsMax());
    EXPECT_FALSE(engine::Prefs::HasKey("IndicatorInfo0")) << "stored with the next step, a moment later";

    ASSERT_TRUE(WaitFor([&] { return Opened(1); }, 1.0));
    EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo1"), 0);
    EXPECT_EQ(manager->arrowObj->transform().position(), manager->indicators[1].showArea->position());
}

// Walking toward the arrow until its hint goes away, then standing there: that is where
// the player thinks the hint sent him, so the magnet must fill there, and soon.
TEST_F(TutorialSteps, StandingWhereThePileStepsHintGoesAwayFillsTheMagnetWithinSeconds)
{
    Step(3.0);   // the pile fills up
    ASSERT_EQ(steps.at(0).target, Scenes::TutorialTarget::Pile);
    const Tutorial::IndicatorInfo& ii = manager->indicators[0];
    auto flat = [](engine::Vec3 v) { return engine::Vec2(v.x, v.z); };
    const engine::Vec2 touch{960, 300};
    engine::Input::InjectTouchDown(0, touch);
    StepFrames(1);
    ASSERT_TRUE(WaitFor([&] {
        const engine::Vec3 way = ii.showArea->position() - player->transform().position();
        engine::Input::InjectTouchMove(0, touch + glm::normalize(engine::Camera::main()->ScreenDirection(way)) * 130.0f);
        return glm::length(flat(way)) < ii.distance;
    }, 10)) << "the hint goes away on the way there";
    engine::Input::InjectTouchUp(0, touch);
    const double stopped = Now();
    EXPECT_TRUE(WaitFor([&] { return player->myMagnet->IsMax(); }, 3.0))
        << player->myMagnet->CurrentPieceCount() << " of " << player->myMagnet->maxCapacity << " pieces after " << Now() - stopped
        << " s, standing " << glm::length(flat(ii.showArea->position() - player->transform().position())) << " m from the pile";
}

TEST_F(TutorialSteps, TheShippedChainOpensEveryStepInTurnWhenTheFirstCarIsCompletedAndSold)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        // Step 3 is followed by the long pause.
        ASSERT_TRUE(WaitFor([&] { return Opened(i); }, 6.0)) << "current step " << manager->currentStep;
        IndicatorCompleter* completer = CompleterOf(int(i));
        ASSERT_NE(completer, nullptr);
        const bool sale = steps[i].target == Scenes::TutorialTarget::SellZone;
        if (sale) manager->UpgradeCarCount();   // the car took its last box before it sells
        completer->CompleteThisStep();
        if (sale) manager->CarSold(steps[i].areaID, nullptr);
        EXPECT_TRUE(completer->isDone);
    }
    Step(6.0);
    EXPECT_EQ(manager->currentStep, int(steps.size()));
    EXPECT_FALSE(manager->arrowObj->activeSelf());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo" + std::to_string(i)), 1) << i;
}

// A player ahead of the tutorial meets a step's goal before the step opens (the sales
// desk bought at 1.5 min, its step opens about 3 min in). When the step opens it
// completes at once and the rest of the chain follows as usual. The steps whose goal is
// a full magnet or a stack in the hands are asked every frame, so they need no memory.
struct MetEarly {
    const char* step;
    int afterStep;   // met right after this step is done (-1: as the game starts)
};

class StepMetEarly : public TutorialSteps, public ::testing::WithParamInterface<MetEarly> {
protected:
    // Does what the step asks, the way the game notices it.
    void Meet(size_t i)
    {
        const Scenes::TutorialStepAsset& step = steps[i];
        if (step.target == Scenes::TutorialTarget::Desk) {
            Upgrade::MoneyInteraction* spot = DeskSpot(step.areaID);
            spot->currAmount = spot->neededAmount;   // paid in full
            StepFrames(2);
        } else if (step.target == Scenes::TutorialTarget::CarUpgrade) {
            CarStation(step.areaID)->CarUpgradeAction();
        } else {
            const bool sale = step.target == Scenes::TutorialTarget::SellZone;
            if (sale) manager->UpgradeCarCount();
            CompleterOf(int(i))->CompleteThisStep();
            if (sale) manager->CarSold(step.areaID, nullptr);
        }
    }
    size_t IndexOf(const std::string& name) const
    {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].name == name) return i;
        return steps.size();
    }
};

TEST_P(StepMetEarly, OpensAndCompletesAtOnceAndTheTutorialWalksOnToItsEnd)
{
    const size_t early = IndexOf(GetParam().step);
    ASSERT_LT(early, steps.size());
    StepFrames(1);
    if (GetParam().afterStep < 0) Meet(early);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        if (i == early) {
            EXPECT_TRUE(WaitFor([&] { return manager->currentStep > int(i); }, 6.0)) << "the step met early completes by itself";
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return Opened(i); }, 6.0)) << "current step " << manager->currentStep;
        Meet(i);
        if (int(i) == GetParam().afterStep) Meet(early);
    }
    Step(6.0);
    EXPECT_EQ(manager->currentStep, int(steps.size()));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo" + std::to_string(i)), 1) << i;
}

INSTANTIATE_TEST_SUITE_P(EveryStepTheGameTellsOnce, StepMetEarly,
                         // The car sold in the pause after the lift step, before the sale step opens.
                         ::testing::Values(MetEarly{"metal grinder", -1}, MetEarly{"metal lift", -1}, MetEarly{"metal sell zone", 3},
                                           MetEarly{"metal money area", 4}, MetEarly{"paint grinder", 5}, MetEarly{"paint lift", 5},
                                           MetEarly{"metal desk", 5}, MetEarly{"metal car upgrade", 5}),
                         [](const auto& info) {
                             std::string name = info.param.step;
                             std::erase(name, ' ');
                             return name;
                         });

// The desk bought in an earlier run, before its step: after the restart the step opens,
// completes at once, and the car step after it opens.
class DeskBoughtBeforeARestart : public TutorialSteps {
protected:
    DeskBoughtBeforeARestart()
        : TutorialSteps([] {
              engine::Prefs::SetInt("CarCount", 1);
              for (int i = 0; i < 10; ++i) engine::Prefs::SetInt("IndicatorInfo" + std::to_string(i), 1);
              engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(0)) + "Opened", 1);
          })
    {
    }
};

TEST_F(DeskBoughtBeforeARestart, ItsStepCompletesAtOnceAndTheNextOpens)
{
    ASSERT_EQ(steps.at(10).target, Scenes::TutorialTarget::Desk);
    ASSERT_TRUE(WaitFor([&] { return Opened(11); }, 2.0)) << "current step " << manager->currentStep;
    EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo10"), 1);
}

}  // namespace
