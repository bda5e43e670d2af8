/*
 * Checks how an application keeps and steps its systems: one instance of a type per application,
 * made on first request and stepped by stated order, not by order of request. Probes write each
 * hook they hear to a shared list, which is compared whole with the expected sequence, once for a
 * frame and once for quitting. One probe also makes a further system in the middle of the late
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Application.h"

namespace {

struct Counter : engine::System {
    Order order() const override { return Order::Services; }
    int count = 0;
};

TEST(Systems, EachApplicationHasItsOwnEvenWhenAnEarlierOneAnsweredTheSameAskFirst)
{
    {
        engine::Application first;
        first.system<Counter>().count = 5;
        EXPECT_EQ(first.findSystem<Counter>()->count, 5);
        engine::Application nested;   // a test's own game inside another
        // findSystem looks without making, so null shows that the nested application did not pick
        // up the counter holding 5.
        EXPECT_EQ(nested.findSystem<Counter>(), nullptr);
        EXPECT_EQ(nested.system<Counter>().count, 0);
    }
    // Made after both earlier applications are gone, so nothing remembered from them may answer
    // for this type.
    engine::Application second;
    EXPECT_EQ(second.findSystem<Counter>(), nullptr);
    EXPECT_EQ(second.system<Counter>().count, 0);
}

std::vector<std::string> steps;

// Notes each hook it hears under its name.
template <engine::System::Order kOrder> struct Probe : engine::System {
    Order order() const override { return kOrder; }
    void BeginFrame() override { steps.push_back(Name() + " begin"); }
    void LateFrame() override { steps.push_back(Name() + " late"); }
    void Shutdown() override { steps.push_back(Name() + " shutdown"); }
    // The number comes from the template argument, so MakingCamera, which derives from the camera
    // probe, also reports as order 6.
    static std::string Name() { return "order " + std::to_string(int(kOrder)); }
};
using InputProbe = Probe<engine::System::Order::Input>;
using CameraProbe = Probe<engine::System::Order::Camera>;
using StoreProbe = Probe<engine::System::Order::Store>;

// Made by the camera probe's first frame, as a component's hook makes a system on first use.
struct LateComer : engine::System {
    Order order() const override { return Order::Services; }
    void LateFrame() override { steps.push_back("late comer late"); }
};
struct MakingCamera : CameraProbe {
    void LateFrame() override
    {
        // The camera's own entry goes in first, so it stands before whatever the new system
        // writes.
        CameraProbe::LateFrame();
        engine::Systems::current().get<LateComer>();
    }
};

TEST(Systems, StepInTheirStatedOrderWhateverOrderTheyWereFirstAskedFor)
{
    steps.clear();
    engine::Application app;
    // Asked for as 8, 6, 0, so a pass that followed the order of request would fail the comparison
    // below.
    app.system<StoreProbe>();
    app.system<MakingCamera>();
    app.system<InputProbe>();
    app.Frame(0.02);
    EXPECT_EQ(steps, (std::vector<std::string>{"order 0 begin", "order 6 begin", "order 8 begin", "order 0 late", "order 6 late", "order 8 late",
                                               "late comer late"}))
        << "a system made in a hook joins the same pass when it steps later";
    steps.clear();
    app.Quit();
    // Shutdown runs in the same ascending order as the frame hooks, not in reverse.
    EXPECT_EQ(steps, (std::vector<std::string>{"order 0 shutdown", "order 6 shutdown", "order 8 shutdown"}));
}

}  // namespace
