/*
 * Checks the small helpers for random picks, finding objects, stored levels, a value that swings
 * between two ends, and scene reloads. Random tests fix the seed, so their counts repeat from run
 * to run. The swing keeps its value and direction in static fields, which the fixture puts back
 * after a test.
 */
#include <vector>

#include "engine/loop/SceneCatalog.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/utils/Cookies.h"
#include "game/utils/GetRandom.h"
#include "tests/support/GameFixture.h"

using PellanUtils::Cookies;
using PellanUtils::GetRandom;

namespace {
class Helpers : public testing_support::GameFixture {
protected:
    ~Helpers() override
    {
        // Left as they are, these would make a later test start its swing halfway or going down.
        Cookies::_returnYoyo = 0;
        Cookies::_reverseYoyo = false;
    }
};
}  // namespace

TEST(GetRandom, PicksStayInsideTheirRangesAndReachBothEnds)
{
    engine::Random::Seed(3);
    std::vector<int> one = {42};
    const std::vector<int> three = {1, 2, 3};
    // Four slots let the picks 1 to 3 serve as indexes; slot 0 stays unused.
    std::vector<int> seen(4, 0);
    float lowX = 0, highX = 0;
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(GetRandom::FromList(one), 42);
        ++seen[size_t(GetRandom::FromArray(three))];
        engine::Vec3 r = GetRandom::NewRotation(10, 0, 5);
        ASSERT_TRUE(r.x >= -10 && r.x <= 10 && r.y == 0 && r.z >= -5 && r.z <= 5);
        lowX = std::min(lowX, r.x);
        highX = std::max(highX, r.x);
        engine::Vec4 c = GetRandom::NewColor();
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a == 1);
        engine::Quat q = GetRandom::NewQuaternion(1, 2, 0, 4);
        ASSERT_TRUE(q.x >= 0 && q.x <= 1 && q.y >= 0 && q.y <= 2 && q.z == 0 && q.w >= 0 && q.w <= 4);
    }
    // 3000 picks over three values give about 1000 for each.
    for (int v : {1, 2, 3}) EXPECT_GT(seen[size_t(v)], 900) << v;
    // The last 0.1 of a range 20 wide holds 0.5% of the picks, about 15 of 3000, so both ends are
    // reached.
    EXPECT_LT(lowX, -9.9f);
    EXPECT_GT(highX, 9.9f);
}

TEST(Cookies, QuickChanceIsOneInChance)
{
    engine::Random::Seed(11);
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        ASSERT_TRUE(Cookies::QuickChance(1));
        // A chance of 0 also succeeds without fail, just like 1.
        ASSERT_TRUE(Cookies::QuickChance(0));
        hits += Cookies::QuickChance(4);
    }
    // One in four of 4000 is 1000. The usual spread is about 27, so 120 leaves ample room.
    EXPECT_NEAR(hits, 1000, 120);
}

TEST_F(Helpers, QuickFindPrefersTheTaggedObjectOverTheOneNamedSo)
{
    engine::GameObject* named = &scene().CreateObject("Player");
    EXPECT_EQ(Cookies::QuickFind("Player"), named) << "no tagged object: found by name";
    // Made second and named differently, so only its tag can bring it ahead of the object found by
    // name.
    engine::GameObject* tagged = &scene().CreateObject("Worker Figure");
    tagged->tag = "Player";
    EXPECT_EQ(Cookies::QuickFind("Player"), tagged);
    EXPECT_EQ(Cookies::QuickFind("Nobody"), nullptr);
}

TEST_F(Helpers, LevelUpAddsOneToTheStoredInteger)
{
    Cookies::LevelUp("Grinder0Level");
    Cookies::LevelUp("Grinder0Level");
    EXPECT_EQ(engine::Prefs::GetInt("Grinder0Level"), 2);
}

TEST_F(Helpers, YoyoClimbsToTheTopThenFallsToTheBottomAndClimbsAgain)
{
    std::vector<float> values;
    for (int i = 0; i < 12; ++i) {
        StepFrames(1, 0.1f);   // deltaTime 0.1 between frames
        // Speed 5 times 0.1 s is 0.5 per call: four calls climb to 2, and the next four fall back
        // to 0.
        values.push_back(Cookies::Yoyo(0, 2, 5));   // half a unit per frame
    }
    const std::vector<float> expected = {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4f) << i;
}

TEST_F(Helpers, QuickSceneWritesTheSaveThenReloadsTheRunningSceneAtTheEndOfTheFrame)
{
    engine::SceneCatalog::Register("Yard", [](engine::Scene& s) { s.CreateObject("Gate"); });
    ASSERT_TRUE(engine::SceneCatalog::Build("Yard", scene()));
    engine::Scene* before = &scene();
    engine::Prefs::SetInt("Money", 5);
    // Here "0" asks for the running scene again. The switch waits for the end of the frame, so the
    // caller can still use the old scene after this returns.
    EXPECT_TRUE(Cookies::QuickScene("0"));
    EXPECT_FALSE(store.hasPendingChanges()) << "the save is written before the scene goes";
    EXPECT_EQ(&scene(), before) << "not in the middle of the caller's frame";
    StepFrames(1);
    EXPECT_NE(&scene(), before);
    EXPECT_EQ(scene().name, "Yard");
    EXPECT_NE(scene().Find("Gate"), nullptr);
    EXPECT_FALSE(Cookies::QuickScene("Nowhere"));
    // The catalog is static, so the entry would otherwise remain for later tests.
    engine::SceneCatalog::Clear();
}
