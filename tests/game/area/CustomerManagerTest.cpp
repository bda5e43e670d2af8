/*
 * Runs one customer line on simulated time: customers come from a pool, walk to their slots and
 * wait, and a sale sends the head to slot 0, where it vanishes back into the pool while the rest
 * close up. The controller's own object stays at the spawn point as an anchor; the figure,
 * currentCustomer, does the walking. Customers join at 1 s and then every 3 s until five stand,
 * and the odd-looking step lengths are chosen around that timetable.
 */
#include "game/area/CustomerManager.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/area/CustomerController.h"
#include "game/core/GameEvents.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/game/area/SalesFixture.h"

using Area::CustomerController;
using engine::Vec3;

namespace {

TEST(CustomerController, ABuyerRunsFromAfarAndWalksSlowerOnceTheFirstSaleIsMade)
{
    struct Case {
        float distance;
        bool firstDone;
        float speed;
    };
    // The cases sit on both sides of the limit of 8: from 8 upwards the speed is 15 whatever was
    // sold before, while just below it the speed is 10 until the first sale and 5 afterwards.
    for (Case c : {Case{8, false, 15}, {8, true, 15}, {30, true, 15}, {7.99f, false, 10}, {7.99f, true, 5}, {0, true, 5}})
        EXPECT_EQ(CustomerController::BuyingSpeed(c.distance, c.firstDone), c.speed) << c.distance << " " << c.firstDone;
}

// Area 0's customer line on its walkway, with a spawn interval of 3 s.
class CustomerLine : public testing_support::SalesFixture {
protected:
    CustomerLine()
    {
        engine::Scene::BuildScope build(scene());
        line = &Scenes::BuildCustomerLine(scene(), {0, {0, 0, 0}});
    }

    // The line goes by the area alone here, so the sale names no car.
    void Sell() { General::GameEvents::CarSold(0, nullptr); }
    Vec3 slot(size_t i) const { return line->positions[i]->position(); }
    // Drops the height, so a figure and a slot at different heights still compare by their place
    // on the ground.
    static engine::Vec3 Ground(Vec3 v) { return {v.x, 0, v.z}; }
    static float FlatDistance(Vec3 a, Vec3 b) { return engine::Math::Distance(Ground(a), Ground(b)); }
    int puffs() const { return data->particleContainer->puffEffect->playCount(); }

    Area::CustomerManager* line = nullptr;
};

TEST_F(CustomerLine, CustomersJoinOncePerCooldownFromOneSecondOnUntilFiveStand)
{
    std::vector<double> joined;
    // A sixth customer would be due at 16 s, so running to 17 s also shows that the line stops at
    // five.
    while (Now() < 17) {
        const size_t before = line->customers.size();
        StepFrames(1);
        if (line->customers.size() > before) joined.push_back(Now());
    }
    ASSERT_EQ(joined.size(), 5u);
    const double expected[] = {1, 4, 7, 10, 13};
    // Joining is seen only after a whole frame has run, hence the small tolerance.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(joined[i], expected[i], 0.03) << i;
    auto& pool = *PellanUtils::Pooling::BriskPoolManager::PoolInit().GetPool(customerPool);
    EXPECT_EQ(pool._activatedCount, 5);
    for (size_t i = 0; i < 5; ++i) {
        CustomerController& c = *line->customers[i];
        EXPECT_EQ(c.myChair, line->positions[i]);
        EXPECT_LT(FlatDistance(c.currentCustomer->transform().position(), slot(i)), 0.3f) << "standing on slot " << i;
        EXPECT_NEAR(c.transform().position().x, line->spawnPos->position().x, 1e-4f) << "the anchor stays at the spawn point";
    }
}

TEST_F(CustomerLine, TheHeadWalksToTheBuyPointAndVanishesInAPuffBackIntoThePool)
{
    Step(1.1);   // the first customer has just set off from the spawn point
    ASSERT_EQ(line->customers.size(), 1u);
    CustomerController* buyer = line->customers[0];
    Sell();
    EXPECT_TRUE(buyer->isBuying);
    EXPECT_TRUE(line->customers.empty()) << "the buyer leaves the line at once";
    EXPECT_EQ(buyer->myAgent->speed, 10) << "its anchor stands within 8 m of the buy point: the first buyer walks at 10";
    EXPECT_EQ(buyer->buyPos, line->positions[0]);
    EXPECT_EQ(engine::Prefs::GetInt("FirstCustomer"), 1);

    Vec3 last = buyer->currentCustomer->transform().position();
    // The position is saved before each frame because the figure goes back under its anchor when
    // it vanishes. The 5 s limit makes a buyer that never arrives fail the checks instead of
    // hanging the test.
    while (buyer->gameObject().activeSelf() && Now() < 5) {
        last = buyer->currentCustomer->transform().position();
        StepFrames(1);
    }
    EXPECT_LT(Now(), 2.5) << "a walk of 7.5 m at 10";
    EXPECT_LT(FlatDistance(last, slot(0)), 2.0f);
    EXPECT_GT(FlatDistance(last, slot(0)), 1.0f) << "it vanishes as soon as it is within 2 units";
    EXPECT_EQ(puffs(), 1);
    EXPECT_FALSE(buyer->isBuying);
    EXPECT_EQ(buyer->currentCustomer->parent(), &buyer->gameObject());
}

TEST_F(CustomerLine, AfterASaleTheRestMoveUpOneSlotASecondLater)
{
    Step(8.5);   // clear of the spawn loop's own line-ups at 8 s and 11 s
    // The three are those who joined at 1, 4 and 7 s; the next is not due until 10 s.
    ASSERT_EQ(line->customers.size(), 3u);
    CustomerController* buyer = line->customers[0];
    CustomerController* next = line->customers[1];
    Sell();
    // Two frames are enough, as the head already stands within the 2 units at which a buyer
    // vanishes.
    StepFrames(2);
    EXPECT_FALSE(buyer->gameObject().activeSelf()) << "the head stood on the buy point";
    // Stops just short of one second after the sale; the Step(0.2) further on carries the time
    // just past it.
    Step(0.85);
    EXPECT_LT(FlatDistance(next->myAgent->destination(), slot(1)), 0.01f) << "not moved up yet";
    Step(0.2);
    EXPECT_LT(FlatDistance(next->myAgent->destination(), slot(0)), 0.01f);
    // This customer stood third before the sale and now has index 1.
    EXPECT_LT(FlatDistance(line->customers[1]->myAgent->destination(), slot(1)), 0.01f);
    Step(1.0);
    EXPECT_LT(FlatDistance(next->currentCustomer->transform().position(), slot(0)), 0.3f);
}

TEST_F(CustomerLine, OnlyTheFirstNearBuyerEverWalksAtTen)
{
    // Puts the anchors 5 units from the buy point, under the limit of 8, where the speed depends
    // on whether a sale was made before.
    line->spawnPos->SetPosition(slot(0) + Vec3(5, 0, 0));
    Step(4.5);
    ASSERT_EQ(line->customers.size(), 2u);
    CustomerController* first = line->customers[0];
    CustomerController* second = line->customers[1];
    Sell();
    EXPECT_EQ(first->myAgent->speed, 10);
    // No time passes between the sales: the first buyer has already left the list, so the second
    // customer is the head.
    Sell();
    EXPECT_EQ(second->myAgent->speed, 5);
}

TEST_F(CustomerLine, ASaleWithNobodyInLineSendsNobodyAndTheLineStillForms)
{
    // Half a second is before the first customer joins at 1 s. The sale must not be kept and
    // applied to whoever comes next.
    Step(0.5);
    Sell();
    Step(1.0);
    ASSERT_EQ(line->customers.size(), 1u);
    EXPECT_FALSE(line->customers[0]->isBuying);
}

TEST_F(CustomerLine, ACustomerBackFromThePoolQueuesLikeANewOne)
{
    Step(13.5);
    ASSERT_EQ(line->customers.size(), 5u);
    CustomerController* buyer = line->customers[0];
    Sell();
    // Brings the time to 15 s, after the buyer has vanished but before the spawn pass at 16 s that
    // takes it out of the pool again.
    Step(1.5);
    ASSERT_FALSE(buyer->gameObject().activeSelf());
    Step(2.0);   // the next pass of the spawn loop
    ASSERT_EQ(line->customers.size(), 5u);
    EXPECT_EQ(line->customers[4], buyer) << "the only customer in the pool comes back";
    EXPECT_FALSE(buyer->isBuying);
    // Time to walk to the last slot. The line is full again, so the pass at 19 s adds nobody.
    Step(4.0);
    EXPECT_TRUE(buyer->gameObject().activeSelf()) << "it waits in line";
    EXPECT_LT(FlatDistance(buyer->currentCustomer->transform().position(), slot(4)), 0.3f);
}

TEST_F(CustomerLine, AFigureBlendsWhileItWalksAndStandsStillOnItsSlot)
{
    Step(1.1);
    ASSERT_EQ(line->customers.size(), 1u);
    CustomerController& c = *line->customers[0];
    const int blend = engine::Animator::StringToHash("Blend");
    EXPECT_EQ(c.myAnimator->GetFloat(blend), 1) << "walking from the spawn point";
    // By 2.6 s the figure has reached its slot, so the blend falls from 1 back to 0.
    Step(1.5);
    EXPECT_EQ(c.myAnimator->GetFloat(blend), 0);
    EXPECT_EQ(c.myAnimator->GetInteger(engine::Animator::StringToHash("State")), 0);
}

}  // namespace
