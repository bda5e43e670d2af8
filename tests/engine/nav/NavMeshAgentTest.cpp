/*
 * Checks how agents walk: round obstacles, to a stop, after being moved or switched off, and
 * together in one crowd. Each test lays floors and obstacles, places agents, gives them
 * destinations and steps frames, then compares positions, velocities and reported distances with
 * the geometry it laid out. Planning and walking happen in the frames after an ask, so the steps
 * between an ask and its check matter. Tests that loop over cases share one scene and switch each
 * finished agent off before the next.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/nav/NavScene.h"

using engine::NavMeshAgent;
using engine::Vec3;

namespace {

// Asks its agent for the same point every frame, as the workers do, and counts the
// frames on which that left the agent planning again.
class EveryFrameWalker : public engine::Component {
public:
    // Has to be set before the first frame, since Update uses it directly.
    NavMeshAgent* agent = nullptr;
    Vec3 target{0};
    int asked = 0;
    int replanned = 0;

protected:
    void Update() override
    {
        agent->SetDestination(target);
        ++asked;
        // Read straight after the ask, before the crowd steps, so a plan that this very ask
        // started is still seen as pending.
        if (agent->pathPending()) ++replanned;
    }
};

// Looks at the footprint only and leaves height out. The comparison is strict, so a point exactly
// on an edge counts as outside.
bool InsideBox(Vec3 p, Vec3 center, Vec3 size)
{
    Vec3 d = glm::abs(p - center);
    return d.x < size.x * 0.5f && d.z < size.z * 0.5f;
}

float Flat(Vec3 v) { return std::hypot(v.x, v.z); }

}  // namespace

using NavAgent = nav_test::NavScene;

TEST_F(NavAgent, WalksAroundAnObstacleToItsDestination)
{
    Floor(30, 30);
    const Vec3 crate{0, 1, 0}, crateSize{2, 2, 6};
    Obstacle(crate, crateSize);
    NavMeshAgent& agent = Agent({-6, 0, 0});
    const Vec3 goal{6, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    // The destination is accepted at once, but the path is planned in the frames that follow.
    StepFrames(2);
    ASSERT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The whole way round, not the straight line through the crate.
    EXPECT_GT(agent.remainingDistance(), 13.0f);

    float walked = 0;
    Vec3 last = agent.transform().position();
    // The 750 frames only bound the loop; an agent that never arrives fails the checks after it.
    for (int frame = 0; frame < 750 && agent.hasPath(); ++frame) {
        StepFrames(1);
        Vec3 now = agent.transform().position();
        ASSERT_FALSE(InsideBox(now, crate, crateSize)) << "at " << now.x << ", " << now.z;
        walked += engine::Math::Distance(last, now);
        last = now;
    }
    // Time to settle, so that position and velocity are read at rest.
    StepFrames(25);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.1f);
    EXPECT_LT(engine::Math::Distance(agent.transform().position(), goal), 0.1f);
    EXPECT_LT(engine::Math::Magnitude(agent.velocity()), 0.05f);
    EXPECT_GT(walked, 13.0f);
}

TEST_F(NavAgent, SwitchedOnOffTheMeshSnapsOntoIt)
{
    Floor(20, 20);
    const Vec3 crate{5, 1, 5}, crateSize{2, 2, 2};
    Obstacle(crate, crateSize);
    struct Case {
        const char* name;
        Vec3 start;
        bool snaps;
    };
    // The floor reaches from -10 to 10, so x = 12 is 2 past its edge. The crate covers 4 to 6 on
    // both axes, with (5.2, 5.1) inside it.
    const Case cases[] = {{"above the floor", {2, 3, -2}, true},
                          {"past the edge", {12, 0, 0}, true},
                          {"inside a crate", {5.2f, 0, 5.1f}, true},
                          {"far below", {0, -20, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        NavMeshAgent& agent = Agent(c.start, c.name);
        // Switching off and on again makes the agent look for the mesh afresh from where it
        // stands.
        agent.gameObject().SetActive(false);
        StepFrames(1);
        agent.gameObject().SetActive(true);
        StepFrames(2);   // the crowd's next step takes it in
        Vec3 at = agent.transform().position();
        EXPECT_EQ(agent.isOnNavMesh(), c.snaps);
        if (c.snaps) {
            EXPECT_TRUE(nav().NearestPoint(at, 0.05f));
            EXPECT_NEAR(at.y, 0, 0.05);
            EXPECT_FALSE(InsideBox(at, crate, crateSize));
            EXPECT_LT(std::abs(at.x), 10.0f);
        } else {
            EXPECT_EQ(at, c.start);
            EXPECT_TRUE(log.Contains("NavMeshAgent on 'far below': no navmesh within"));
            // Both parts must hold: a refused destination puts 0 in place of the distance, and 0
            // is not infinite.
            EXPECT_TRUE(std::isinf(agent.SetDestination({1, 0, 1}) ? agent.remainingDistance() : 0.0f));
        }
        // Taken out of the crowd so that the next case's agent does not steer round it.
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavAgent, SameDestinationEveryFrameArrivesAsSoonAsAskedOnce)
{
    Floor(30, 40);
    // Far apart, so the two never steer round each other.
    NavMeshAgent& once = Agent({-10, 0, -12}, "Once");
    NavMeshAgent& eager = Agent({-10, 0, 12}, "Eager");
    auto& walker = eager.gameObject().AddComponent<EveryFrameWalker>();
    walker.agent = &eager;
    walker.target = {10, 0, 12};
    once.SetDestination({10, 0, -12});

    // -1 means not arrived yet; the loop runs until both have a time or the frames are used up.
    double onceArrived = -1, eagerArrived = -1;
    for (int frame = 0; frame < 750 && (onceArrived < 0 || eagerArrived < 0); ++frame) {
        StepFrames(1);
        if (onceArrived < 0 && !once.hasPath()) onceArrived = Now();
        if (eagerArrived < 0 && !eager.hasPath()) eagerArrived = Now();
    }
    ASSERT_GT(onceArrived, 0);
    ASSERT_GT(eagerArrived, 0);
    EXPECT_NEAR(eagerArrived, onceArrived, 0.05);
    // Gives the next check its weight: at most one new plan means little unless there were many
    // asks.
    EXPECT_GT(walker.asked, 100);
    EXPECT_LE(walker.replanned, 1);   // only the first ask, before it joined the crowd
    EXPECT_LT(engine::Math::Distance(eager.transform().position(), walker.target), 0.1f);
    StepFrames(25);
    EXPECT_LT(engine::Math::Magnitude(eager.velocity()), 0.05f);   // arrived and stays arrived
}

TEST_F(NavAgent, ANewDestinationMidWayIsFollowed)
{
    Floor(30, 30);
    NavMeshAgent& agent = Agent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    Step(1.0);
    const Vec3 turnBack{-10, 0, 5};
    agent.SetDestination(turnBack);
    // A different destination starts a new plan at once, unlike the repeated one in the test
    // before.
    EXPECT_TRUE(agent.pathPending());
    WalkUntilArrived(agent);
    StepFrames(25);
    EXPECT_LT(engine::Math::Distance(agent.transform().position(), turnBack), 0.1f);
}

TEST_F(NavAgent, CoversItsSpeedEachSecondOnOpenFloorFromTheFrameItIsSet)
{
    Floor(80, 10);
    for (float speed : {2.0f, 5.0f, 9.0f}) {
        SCOPED_TRACE(speed);
        NavMeshAgent& agent = Agent({-35, 0, 0});
        agent.speed = 1;
        agent.acceleration = 200;
        agent.SetDestination({35, 0, 0});
        Step(0.5);
        agent.speed = speed;   // an upgrade mid-way
        // At an acceleration of 200 the largest rise, from 1 to 9, takes 0.04 s, so the new speed
        // is reached before the measuring starts.
        Step(0.1);
        Vec3 from = agent.transform().position();
        Step(1.0);
        // The goal is 70 away and even the fastest case covers only a small part of that, so
        // slowing down for arrival does not enter into it.
        EXPECT_NEAR(engine::Math::Distance(from, agent.transform().position()), speed, speed * 0.03f);
        EXPECT_NEAR(engine::Math::Magnitude(agent.velocity()), speed, speed * 0.03f);
        EXPECT_GT(agent.transform().forward().x, 0.99f);   // faces the way it walks
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavAgent, SwitchedOffLeavesTheCrowdAndForgetsItsWay)
{
    Floor(30, 30);
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object switched off" : "agent switched off");
        NavMeshAgent& agent = Agent({-10, 0, 0});
        agent.SetDestination({10, 0, 0});
        Step(1.0);
        // Switching off the agent alone and switching off its whole object have to give the same
        // result, so both go through the same checks.
        auto switchTo = [&](bool on) {
            if (wholeObject) agent.gameObject().SetActive(on);
            else agent.SetEnabled(on);
        };
        switchTo(false);
        Vec3 stoppedAt = agent.transform().position();
        // Having left -10 shows that it was really walking; otherwise standing still afterwards
        // would prove nothing.
        EXPECT_GT(stoppedAt.x, -9.0f);
        // Checked with no frame in between: the agent leaves the crowd as it is switched off, not
        // on the next step.
        EXPECT_EQ(nav().crowdAgentCount(), 0);
        EXPECT_FALSE(agent.SetDestination({10, 0, 5}));
        Step(1.0);
        EXPECT_EQ(agent.transform().position(), stoppedAt);

        switchTo(true);
        Step(1.0);
        EXPECT_EQ(nav().crowdAgentCount(), 1);
        // Back in the crowd it has no destination, so it stands where it was instead of resuming
        // the way to x = 10.
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        EXPECT_LT(engine::Math::Distance(agent.transform().position(), stoppedAt), 0.05f);
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavAgent, PutSomewhereElseItCarriesOnFromThere)
{
    Floor(30, 30);
    for (bool warp : {false, true}) {
        SCOPED_TRACE(warp ? "Warp" : "transform moved");
        NavMeshAgent& agent = Agent({-10, 0, 0});
        const Vec3 goal{10, 0, 0};
        agent.SetDestination(goal);
        Step(0.5);
        const Vec3 elsewhere{0, 0, 10};
        if (warp) ASSERT_TRUE(agent.Warp(elsewhere + Vec3(0, 2, 0)));   // lands on the floor below
        else agent.transform().SetPosition(elsewhere);
        StepFrames(1);
        // The tolerance leaves room for the walking done in the one frame since the move.
        EXPECT_LT(engine::Math::Distance(agent.transform().position(), elsewhere), 0.2f);
        // No new destination is given; the agent has to find its way to the old goal from the new
        // place.
        WalkUntilArrived(agent);
        StepFrames(25);
        EXPECT_LT(engine::Math::Distance(agent.transform().position(), goal), 0.1f);
        agent.gameObject().SetActive(false);
    }
    // The floor is 50 below, too far to land on, and Warp reports that by returning false.
    EXPECT_FALSE(Agent({0, 0, 0}).Warp({0, 50, 0}));
}

TEST_F(NavAgent, StopsByItsStoppingDistanceAndHoldsWhileStopped)
{
    Floor(30, 30);
    NavMeshAgent& agent = Agent({-10, 0, 0});
    agent.stoppingDistance = 2;
    const Vec3 goal{10, 0, 0};
    agent.SetDestination(goal);
    Step(2.0);
    agent.isStopped = true;
    // A second to come to rest before the held position is taken.
    Step(1.0);
    Vec3 held = agent.transform().position();
    // Stopping holds the agent but keeps its path, which is why clearing the flag is enough to
    // send it on.
    EXPECT_TRUE(agent.hasPath());
    Step(1.0);
    EXPECT_LT(engine::Math::Distance(agent.transform().position(), held), 0.01f);
    EXPECT_EQ(Flat(agent.velocity()), 0.0f);

    agent.isStopped = false;
    Step(8.0);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(engine::Math::Distance(agent.transform().position(), goal), 2.0f, 0.3f);
    // The distance still counts to the goal itself, so after arrival it reads about the stopping
    // distance, not 0.
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.3f);
    EXPECT_EQ(Flat(agent.velocity()), 0.0f);
}

TEST_F(NavAgent, AFloorSwitchedOnLaterIsWalkedOn)
{
    Floor(10, 10);
    // The first floor covers x from -5 to 5 and the annex 5 to 15, so the goal at 8 lies on the
    // annex alone.
    engine::GameObject& annex = Floor(10, 10, {10, 0, 0});
    annex.SetActive(false);
    NavMeshAgent& agent = Agent({0, 0, 0});
    const Vec3 goal{8, 0, 0};
    agent.SetDestination(goal);
    Step(4.0);
    EXPECT_LT(agent.transform().position().x, 5.0f);   // the annex is not open yet: as near as it gets

    // The destination is not asked for again; the agent has to notice the larger floor and go on
    // by itself.
    annex.SetActive(true);
    Step(4.0);
    EXPECT_LT(engine::Math::Distance(agent.transform().position(), goal), 0.1f);
}

TEST_F(NavAgent, ACrowdThatGrowsAfterTheStartAllWalks)
{
    Floor(60, 60);
    std::vector<NavMeshAgent*> agents;
    auto join = [&](int count) {
        for (int n = 0; n < count; ++n) {
            int i = int(agents.size());
            // Ten to a row, 5 apart: the first stands at (-22.5, -20), the hundredth at (22.5,
            // 25). With 2 more to walk in x, all stay within the floor's 30 on either side.
            agents.push_back(&Agent({float(i % 10) * 5 - 22.5f, 0, float(i / 10) * 5 - 20}));
            agents.back()->SetDestination(agents.back()->transform().position() + Vec3(2, 0, 0));
        }
    };
    join(10);
    // The crowd takes in the first ten here, so the other 90 join one that is already running.
    StepFrames(1);
    join(90);   // a pool growing during play
    Step(3.0);
    EXPECT_EQ(nav().crowdAgentCount(), 100);
    for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 0.1f);
}

TEST_F(NavAgent, WithoutAnyFloorStaysPutAndSaysWhy)
{
    engine::LogCapture log;
    NavMeshAgent& agent = Agent({1, 0, 1});
    // Accepted even with no mesh to plan on; the ask then stays pending, with an infinite
    // distance.
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
    Step(1.0);
    EXPECT_EQ(agent.transform().position(), Vec3(1, 0, 1));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    EXPECT_TRUE(log.Contains("has no live NavMeshSurface"));
    // One error for the whole second, not one for each frame.
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
}

TEST_F(NavAgent, WithoutAvoidanceItQueuesRightBehindAStandingAgent)
{
    // A corridor 3 wide: one agent stands at x = 3, the next is sent to 1.3 short of it.
    // With avoidance the standing agent ahead holds it back (it even backs away).
    Floor(15, 3, {7.5f, 0, 0});
    NavMeshAgent& ahead = Agent({3, 0, 0}, "Ahead");
    NavMeshAgent& behind = Agent({12, 0, 0}, "Behind");
    // Lets both join the crowd first, so the settings below have to reach agents already in it.
    StepFrames(1);
    for (NavMeshAgent* a : {&ahead, &behind}) {
        a->speed = 12;
        a->acceleration = 80;
        a->radius = 0.35f;
        a->obstacleAvoidance = false;   // switched off after joining the crowd
    }
    // The two centres end 1.3 apart, more than the two radii together, 0.35 + 0.35 = 0.7, so there
    // is room to stand.
    behind.SetDestination({4.3f, 0, 0});
    Step(2.0);
    EXPECT_NEAR(behind.transform().position().x, 4.3f, 0.3f);
    // The arriving agent must not push the standing one away.
    EXPECT_NEAR(ahead.transform().position().x, 3.0f, 0.05f);
}

TEST_F(NavAgent, AtAHundredAndFiftyFramesASecondTheCrowdStepsAtItsOwnRateAndAgentsStillMoveEveryFrame)
{
    Floor(40, 10);
    NavMeshAgent& agent = Agent({-15, 0, 0});
    agent.acceleration = 100;   // at full speed almost at once, so every frame should cover the same way
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    const double frame = 1.0 / 150;
    // 30 frames are 0.2 s, time to plan and get up to speed before the measuring starts.
    StepFrames(30, frame);
    auto& crowd = app.system<engine::NavMeshSystem>();
    const long stepsBefore = crowd.crowdSteps();
    // Infinity and 0 let the first measured frame set both values.
    float shortest = std::numeric_limits<float>::infinity(), longest = 0;
    Vec3 last = agent.transform().position();
    for (int i = 0; i < 150; ++i) {
        StepFrames(1, frame);
        const float moved = Flat(agent.transform().position() - last);
        last = agent.transform().position();
        shortest = std::min(shortest, moved);
        longest = std::max(longest, moved);
    }
    // 150 frames of 1/150 s make one second, so the crowd should have stepped 1 / stepSeconds
    // times, give or take one for where in a step the second began.
    EXPECT_NEAR(double(crowd.crowdSteps() - stepsBefore), 1.0 / crowd.stepSeconds, 1.0);
    // At full speed a frame covers speed / 150; a catch-up jump on a crowd step would be longer
    // than that.
    EXPECT_NEAR(longest, agent.speed * float(frame), 0.1f * agent.speed * float(frame));
    EXPECT_GT(shortest, 0.8f * longest) << "an agent that moved only on the crowd's steps would stand still most frames";
}
