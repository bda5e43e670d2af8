/*
 * Checks the object pools: copies are made ahead of time, lent out switched on, and taken back at
 * once or after a delay. A MonoPools written by a test is only a definition; the manager keeps its
 * own live pool and finds it by name, so a different definition with the same name reaches the
 * same pool. Definitions must be complete before BuildHolder runs, because the pools are made
 * there.
 */
#include "game/utils/BriskPoolManager.h"

#include <set>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/utils/BriskPoolMono.h"
#include "game/utils/MonoPools.h"
#include "tests/support/GameFixture.h"

using PellanUtils::Pooling::BriskPoolManager;
using PellanUtils::Pooling::BriskPoolMono;
using PellanUtils::Pooling::MonoPools;

namespace {

// Counts its wake-ups, to show when a pooled copy's hooks run.
class Probe : public engine::Component {
public:
    int awakes = 0, enables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class Pools : public testing_support::GameFixture {
protected:
    // Definitions only. Use live() to see the lists and counts the manager really works with.
    MonoPools bills, boxes;
    BriskPoolMono* holder = nullptr;

    Pools()
    {
        bills._name = "Money";
        bills._startCount = 3;
        bills._object = engine::Prefab("Bill", [](engine::GameObject& root) {
            root.transform().SetLocalPosition({5, 1, 0});
            root.AddComponent<Probe>();
        });
        boxes._name = "Box";
        boxes._startCount = 1;
        boxes._object = engine::Prefab("Box", [](engine::GameObject&) {});
    }

    void BuildHolder(std::vector<const MonoPools*> definitions)
    {
        engine::Scene::BuildScope build(scene());
        auto& holderObject = scene().CreateObject("Pools");
        // Placed off the origin so that local and world placement differ. A copy that kept (5, 1,
        // 0) as its local position would stand at (5, 1, 10), while the test expects (5, 1, 0) in
        // the world.
        holderObject.transform().SetLocalPosition({0, 0, 10});
        holder = &holderObject.AddComponent<BriskPoolMono>();
        // Must happen inside the build scope: the pools are made from this list when the scope
        // closes, and tests look at them without running a frame.
        holder->_pools = std::move(definitions);
    }
    BriskPoolManager& manager() { return BriskPoolManager::PoolInit(); }
    // Dereferences the result unchecked, so ask only for a pool that was created.
    MonoPools& live(const MonoPools& definition) { return *manager().GetPool(definition); }
};

}  // namespace

TEST_F(Pools, APoolStartsWithInactiveCopiesUnderTheHolderAndGrowsByOneWhenAskedEmpty)
{
    BuildHolder({&bills});
    MonoPools& pool = live(bills);
    ASSERT_EQ(pool._objectList.size(), 3u);
    for (engine::GameObject* copy : pool._objectList) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &holder->gameObject());
        EXPECT_EQ(copy->transform().position(), engine::Vec3(5, 1, 0)) << "the template's placement is kept in the world";
        EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 0) << "a copy wakes when first handed out";
    }
    EXPECT_TRUE(bills._objectList.empty()) << "the authored definition stays empty";

    std::set<engine::GameObject*> handedOut;
    // One more than the three made at the start, so the fourth request meets an empty list and has
    // to make a copy.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* bill = manager().GetObject(bills);
        ASSERT_NE(bill, nullptr);
        EXPECT_TRUE(bill->activeSelf());
        EXPECT_EQ(bill->GetComponent<Probe>()->enables, 1);
        handedOut.insert(bill);
    }
    // A set drops repeats, so a size of 4 proves that no object was lent twice.
    EXPECT_EQ(handedOut.size(), 4u);
    EXPECT_TRUE(pool._objectList.empty());
    EXPECT_EQ(pool._activatedCount, 4);
}

TEST_F(Pools, AReturnWaitsItsDelayInGameTimeThenComesBackAtLocalZeroSwitchedOff)
{
    BuildHolder({&bills});
    engine::GameObject* bill = manager().GetObject(bills);
    auto& newParent = scene().CreateObject("Player");
    newParent.transform().SetLocalPosition({3, 0, 3});
    bill->SetParent(&newParent);
    manager().ReturnObjectToPool(bills, bill, 2.0f);
    Step(1.9);
    EXPECT_TRUE(bill->activeSelf());
    Step(0.2);
    EXPECT_FALSE(bill->activeSelf());
    EXPECT_EQ(bill->parent(), &newParent) << "a returned object is not re-parented";
    // Zero is relative to the parent it was given, so the bill now stands at the player's (3, 0,
    // 3).
    EXPECT_EQ(bill->transform().localPosition(), engine::Vec3(0));
    EXPECT_EQ(live(bills)._objectList.size(), 3u);
    EXPECT_EQ(live(bills)._activatedCount, 0);
}

TEST_F(Pools, AnAutoReturningPoolTakesItsObjectsBackByThemselves)
{
    bills._autoDestruct = true;
    bills._countDown = 1.5f;
    BuildHolder({&bills});
    engine::GameObject* bill = manager().GetObject(bills);
    // 1.4 s and then 1.6 s in total, on either side of the 1.5 s countdown, with no return asked
    // for by the test.
    Step(1.4);
    EXPECT_TRUE(bill->activeSelf());
    Step(0.2);
    EXPECT_FALSE(bill->activeSelf());
    EXPECT_EQ(live(bills)._objectList.size(), 3u);
}

TEST_F(Pools, PoolsAreFoundByNameAndAskingForAMissingOneFailsWithItsName)
{
    MonoPools sameName;
    sameName._name = "Money";
    // Differs from the 3 of the first definition, so replacing or enlarging the pool would show in
    // its size.
    sameName._startCount = 7;
    engine::LogCapture log;
    BuildHolder({&bills, &boxes, &sameName});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "You Already Have a Pool With Same Name: Money");
    EXPECT_EQ(live(sameName)._objectList.size(), 3u) << "the first pool of a name is kept unchanged";
    EXPECT_EQ(manager()._pools.size(), 2u);

    // This definition has no template of its own, so the copy can only come from the pool stored
    // under the name.
    engine::GameObject* viaOtherDefinition = manager().GetObject(sameName);
    ASSERT_NE(viaOtherDefinition, nullptr);
    EXPECT_EQ(viaOtherDefinition->name, "Bill(Clone)");

    MonoPools barrels;
    barrels._name = "Barrel";
    EXPECT_EQ(manager().GetObject(barrels), nullptr);
    // The flag is static and tells how the latest lookup went, here a failed one.
    EXPECT_FALSE(BriskPoolManager::hasPool);
    EXPECT_EQ(log.lines().back().text, "You Don't Have Any Pool With This Name: Barrel");
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
}

TEST_F(Pools, AnObjectReturnedToAnUnknownPoolIsSwitchedOffAndTheErrorNamesThePool)
{
    BuildHolder({&boxes});
    engine::GameObject* box = manager().GetObject(boxes);
    MonoPools misspelt;
    // Names are compared with case, so this does not match the pool called Box.
    misspelt._name = "box";
    engine::LogCapture log;
    manager().ReturnObjectToPool(misspelt, box, 0.5f);
    EXPECT_TRUE(log.Contains("You Don't Have Any Pool With This Name: box"));
    // The error comes at once, but switching off still waits for the 0.5 s delay.
    Step(0.6);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(live(boxes)._objectList.empty()) << "it does not join another pool";
}

TEST_F(Pools, WithoutAHolderCopiesAreRootsAndTheManagerStillLends)
{
    manager().Create(boxes);
    engine::GameObject* box = manager().GetObject(boxes);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    // The pool began with one copy and has lent it, so this second request makes a new one.
    EXPECT_EQ(manager().GetObject(boxes)->name, "Box(Clone)");
    EXPECT_EQ(live(boxes)._activatedCount, 2);
}
