/*
 * Opens parts of the hall in two ways, by paying at a spot and by the number of completed cars,
 * and checks that each opening happens once and is remembered. The base fixture records sounds and
 * counts analytics events, and its sale helper stores the car count before raising the sale event.
 * Stored preferences decide whether an opener starts open, so tests write them before the frame in
 * which the opener starts. Delays are checked just before and just after they end. A small counter
 * that shows progress towards a car count is tested the same way.
 */
#include "game/upgrade/AreaOpenClose.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/loop/Application.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/upgrade/CarCountAreaOpen.h"
#include "game/upgrade/OpenAreaByCarCount.h"
#include "tests/game/upgrade/UpgradeFixture.h"

using engine::GameObject;

namespace {

class AreaOpening : public testing_support::UpgradeFixture {
protected:
    // The event keeps a pointer to this fixture, so the subscription has to end no later than the
    // fixture does; the destructor sees to that.
    AreaOpening() { General::SoundManager::onSoundPlayAt.Subscribe(this, &AreaOpening::Heard); }
    ~AreaOpening() override { General::SoundManager::Clear(); }

    struct Sound {
        General::SoundType type;
        float pitch;
    };
    std::vector<Sound> heard;
    void Heard(General::SoundType st, engine::Vec3, float pitch) { heard.push_back({st, pitch}); }
    // The order of hearing is kept, so the front and back of the result are the first and last
    // sound of that kind.
    std::vector<Sound> HeardOf(General::SoundType st) const
    {
        std::vector<Sound> of;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(of), [st](const Sound& s) { return s.type == st; });
        return of;
    }

    // Counts every event of exactly this name, so a result of 1 rules out a second opening as well
    // as a missing one.
    int Events(const std::string& name)
    {
        const auto& sent = app.system<engine::Analytics>().designEvents();
        return int(std::count(sent.begin(), sent.end(), name));
    }
    // A car sold somewhere, with the completed-car count it brought.
    void Sale(int carCount)
    {
        // The event carries no count, so listeners read it from the preferences. Stored after the
        // event, they would see the count of the sale before.
        engine::Prefs::SetInt("CarCount", carCount);
        General::GameEvents::CarSold(0, nullptr);
    }
};

// A closed area: its contents, a barrier, a door and the opener selling it for 300.
class AreaOpener : public AreaOpening {
protected:
    void Build()
    {
        engine::Scene::BuildScope build(scene());
        contents = &scene().CreateObject("Contents");
        contents->SetActive(false);
        barrier = &scene().CreateObject("Barrier");
        GameObject& doorObject = scene().CreateObject("Door");
        door = &doorObject.AddComponent<engine::Animator>();
        // The parameter has to exist on the animator, since the opener writes the door's state to
        // it and Open() reads it back.
        door->AddParameter(General::AreaOpenClose::kState, engine::AnimatorParameterType::Integer);
        GameObject& root = scene().CreateObject("Area101Opener");
        opener = &root.AddComponent<General::AreaOpenClose>();
        opener->myID = 101;
        opener->eventHeader = "SecondHall";
        opener->headerText = "SECOND HALL";
        opener->openingPrice = 300;
        opener->areaObject = contents;
        opener->doorAnimator = door;
        // The spot is built with a price of 0; a closed area's opener puts its own price of 300
        // and its heading on it at the start.
        opener->moneyInteraction = &Scenes::BuildPaySpot(root, {0, 0, 0}, 0, {1, 1, 0, 1});
        // The pay spot is in the list as well, so it disappears together with the barrier once the
        // area is open.
        opener->closingObjects = {barrier, &opener->moneyInteraction->gameObject()};
        // This link turns a full payment into an opening; without it the spot would fill up and
        // the area stay shut.
        opener->moneyInteraction->onDoneEvents = {[this] { opener->LetsOpen(); }};
    }
    // All three signs must agree, so an area with its barrier gone but its door still shut does
    // not count as open.
    bool Open() const
    {
        return contents->activeSelf() && !barrier->activeSelf() && door->GetInteger(General::AreaOpenClose::kState) == 1;
    }

    GameObject* contents = nullptr;
    GameObject* barrier = nullptr;
    engine::Animator* door = nullptr;
    General::AreaOpenClose* opener = nullptr;
};

TEST_F(AreaOpener, AClosedAreaIsSoldAtItsPaySpotAndOpensOnceForGood)
{
    Build();
    Frames(1);
    auto& spot = *opener->moneyInteraction;
    EXPECT_EQ(spot.headerText->text, "SECOND HALL");
    EXPECT_EQ(spot.neededAmount, 300);
    EXPECT_FALSE(Open());

    wallet.moneyAmount = 1000;
    Enter(spot);
    // Long enough for the whole price to flow in; the wallet holds more than the price, so paying
    // too much would show in the 700 left.
    Seconds(8);
    EXPECT_TRUE(Open());
    EXPECT_EQ(engine::Prefs::GetInt("Area101Opened"), 1);
    EXPECT_EQ(wallet.moneyAmount, 700) << "the price and not a bill more";
    EXPECT_EQ(Events("SecondHallOpened"), 1);
    EXPECT_FALSE(spot.gameObject().activeSelf());
    // Heard: a tick for each step of money, higher as the spot fills, then the purchase and the opening.
    using General::SoundType;
    const std::vector<Sound> ticks = HeardOf(SoundType::PayTickSound);
    // Money goes in by steps of 5, so 300 / 5 = 60 ticks. This one stops the test on failure,
    // because front and back of an empty list must not be read.
    ASSERT_EQ(ticks.size(), 300u / 5);
    EXPECT_LT(ticks.front().pitch, ticks.back().pitch);
    EXPECT_EQ(HeardOf(SoundType::PurchaseSound).size(), 1u);
    EXPECT_EQ(HeardOf(SoundType::AreaOpenSound).size(), 1u);
    // Called a second time by hand: neither the event nor the sound may come again.
    opener->LetsOpen();
    EXPECT_EQ(Events("SecondHallOpened"), 1) << "an open area opens no more";
    EXPECT_EQ(HeardOf(SoundType::AreaOpenSound).size(), 1u);
}

TEST_F(AreaOpener, AnAreaStoredOpenStartsOpenAndItsSpotKeepsTheScenesPrice)
{
    engine::Prefs::SetInt("Area101Opened", 1);
    Build();
    // A price unlike 300, set before the first frame, so it would be seen if the opener of an area
    // already open still wrote its own.
    opener->moneyInteraction->neededAmount = 7;
    Frames(1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(opener->moneyInteraction->neededAmount, 7);
    EXPECT_EQ(Events("SecondHallOpened"), 0);
    EXPECT_TRUE(heard.empty()) << "an area already open opens without a sound";
}

// An opener waiting for five completed cars, with its camera.
class CarCountOpener : public AreaOpening {
protected:
    void Build(int openingCount)
    {
        engine::Scene::BuildScope build(scene());
        opened = &scene().CreateObject("PaintLine");
        opened->SetActive(false);
        // The camera object starts switched on, so finding it off after one frame shows that the
        // opener did it.
        camera = &scene().CreateObject("Camera");
        auto& root = scene().CreateObject("Opener");
        opener = &root.AddComponent<Tutorial::OpenAreaByCarCount>();
        opener->id = 2;
        opener->eventHeader = "PaintLine";
        opener->openingCarCount = openingCount;
        opener->openingObject = opened;
        opener->cameraObject = camera;
        opener->cameraCloseTimer = 3;
    }

    GameObject* opened = nullptr;
    GameObject* camera = nullptr;
    Tutorial::OpenAreaByCarCount* opener = nullptr;
};

TEST_F(CarCountOpener, TheFifthCarsSaleOpensItOnceAfterASecondAndATenthAndShowsItThroughItsCamera)
{
    Build(5);
    Frames(1);
    EXPECT_FALSE(camera->activeSelf()) << "switched off when the opener is enabled";
    Sale(4);
    Seconds(1.5);
    EXPECT_FALSE(opened->activeSelf());
    Sale(5);
    Seconds(0.05);
    Sale(6);   // a second sale whose check ends before the first one's opening is stored
    Seconds(1.0);
    // 1.05 s after the fifth car's sale it is still shut and at 1.15 s it is open, which puts the
    // delay of 1.1 s between the two checks.
    EXPECT_FALSE(opened->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(opened->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("OpeningArea2"), 1);
    // By now the check started by the second sale has ended too, so an opening it caused would be
    // counted.
    Seconds(1);
    EXPECT_EQ(Events("PaintLineOpened"), 1) << "two sales in the opening's time open it once";
    EXPECT_EQ(HeardOf(General::SoundType::AreaOpenSound).size(), 1u);
    // This reaches 4.65 s after the sale; the camera came on at about 1.1 s, and its three seconds
    // ended at about 4.1 s.
    Seconds(2.5);
    EXPECT_FALSE(camera->activeSelf()) << "the camera gives the view back after its three seconds";
    Sale(7);
    Seconds(2);
    EXPECT_EQ(Events("PaintLineOpened"), 1);
}

TEST_F(CarCountOpener, AfterARestartItIsOpenAtOnceOrOpensAtTheFirstSaleWhenTheCountWasReachedMeanwhile)
{
    engine::Prefs::SetInt("OpeningArea2", 1);
    Build(5);
    Frames(1);
    EXPECT_TRUE(opened->activeSelf());
    EXPECT_FALSE(camera->activeSelf());

    engine::Prefs::DeleteKey("OpeningArea2");
    opened->SetActive(false);
    engine::Prefs::SetInt("CarCount", 7);
    // Switching the object off and on stands in for a restart: the opener is enabled anew, with no
    // stored opening but with a count of 7, past the 5 it needs.
    opener->gameObject().SetActive(false);
    opener->gameObject().SetActive(true);
    Seconds(2);
    EXPECT_FALSE(opened->activeSelf()) << "it opens on a sale, not by itself";
    // The count stays at 7, so it is the sale event and not a change in the number that starts the
    // opening.
    Sale(7);
    Seconds(1.2);
    EXPECT_TRUE(opened->activeSelf());
}

TEST_F(AreaOpening, TheCarCounterWritesItselfAtStartAfterEachSaleAndGoesAtItsCount)
{
    struct Case {
        int stored;
        bool shown;
        std::string text;
    };
    // The third case is already past the maximum of 10: the counter hides without writing, so its
    // authored text must still be there.
    for (const Case& c : {Case{4, true, "4/10"}, Case{0, true, "0/10"}, Case{12, false, "authored"}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetInt("CarCount", c.stored);
        General::CarCountAreaOpen* counter = nullptr;
        {
            // The inner block ends the build scope before the first frame runs, with all the
            // counter's fields set by then.
            engine::Scene::BuildScope build(scene());
            auto& object = scene().CreateObject("Counter");
            counter = &object.AddComponent<General::CarCountAreaOpen>();
            counter->maxCount = 10;
            counter->countText = &object.AddComponent<engine::Text>();
            counter->countText->text = "authored";
        }
        Frames(1);
        EXPECT_EQ(counter->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(counter->countText->text, c.text);
        // A counter hidden from the start has nothing left to show, so the sales are tried only on
        // one that is visible.
        if (!c.shown) continue;
        // No frame is stepped between a sale and its check, so the counter has to change within
        // the event call itself.
        Sale(9);
        EXPECT_EQ(counter->countText->text, "9/10");
        // Reaching the maximum exactly is enough to hide it; the count does not have to pass 10.
        Sale(10);
        EXPECT_FALSE(counter->gameObject().activeSelf());
    }
}

}  // namespace
