// The autopilot on seed 1 keeps every open line selling, not only the line the
// tutorial points at: over an hour, and with the tutorial's arrow held over one line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "autopilot/Autopilot.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "tests/support/HeadlessPlay.h"
#include "tests/support/StoreFiles.h"

namespace {

struct Sales {
    std::vector<std::pair<double, int>> sold;   // game time, line
    void CarSold(int area, Area::CarController*) { sold.push_back({engine::Time::timeAsDouble(), area}); }
};

double When(const testing_support::PlayResult& run, const std::string& what)
{
    for (const auto& m : run.milestones)
        if (m.what.rfind(what, 0) == 0) return m.time;
    return -1;
}

TEST(AutopilotHour, EveryOpenLineSellsInEachQuarterHourAfterItOpens)
{
    constexpr double kWindow = 15 * 60;
    constexpr int kFrameRate = 50;   // the physics' own step: a third of the frames of 150, the same play
    testing_support::TempFolder folder;
    Sales sales;
    const testing_support::PlayResult run = testing_support::PlayHeadless(folder.File("save.db"), 3600, 1, [&sales](engine::Application& app) {
        app.system<autopilot::Autopilot>();
        General::GameEvents::onCarSold.Subscribe(&sales, &Sales::CarSold);
    }, kFrameRate);
    ASSERT_GE(run.areasOpen, 2);
    for (int line = 0; line < run.areasOpen; ++line) {
        // The first two lines are open from the start; the others open in the order of their numbers.
        const double opened = line < 2 ? 0 : When(run, "areas open: " + std::to_string(line + 1));
        ASSERT_GE(opened, 0) << "line " << line;
        for (double from = opened; from + kWindow <= run.gameSeconds; from += kWindow) {
            int count = 0;
            for (const auto& [at, area] : sales.sold) count += area == line && at >= from && at < from + kWindow ? 1 : 0;
            EXPECT_GT(count, 0) << "line " << line << " sold nothing from " << int(from / 60) << " to " << int((from + kWindow) / 60) << " min";
        }
    }
}

// The tutorial's arrow held over line 0's pile, as a tutorial step that never completes
// holds it: the autopilot once served the line the arrow points at first, and the other
// lines then sold nothing for hours.
class ArrowPin : public engine::Component {
public:
    engine::GameObject* arrow = nullptr;
    engine::Vec3 at{0};

protected:
    void LateUpdate() override
    {
        arrow->SetActive(true);
        arrow->transform().SetPosition(at);
    }
};

TEST(AutopilotHour, AnArrowHeldOverOneLineLeavesNoOtherLineIdle)
{
    constexpr double kWindow = 10 * 60;
    testing_support::TempFolder folder;
    Sales sales;
    const testing_support::PlayResult run = testing_support::PlayHeadless(folder.File("save.db"), 2 * kWindow, 1, [&sales](engine::Application& app) {
        engine::GameObject* arrow = nullptr;
        engine::GameObject* pile = nullptr;
        for (const auto& o : app.scene().objects()) {
            if (o->name == "TutorialArrow") arrow = o.get();
            if (o->name == "MetalPile" && o->parent() && o->parent()->name == "Area0") pile = o.get();
        }
        ASSERT_TRUE(arrow && pile);
        auto& pin = app.scene().CreateObject("ArrowPin").AddComponent<ArrowPin>();
        pin.arrow = arrow;
        pin.at = pile->transform().position();
        app.system<autopilot::Autopilot>();
        General::GameEvents::onCarSold.Subscribe(&sales, &Sales::CarSold);
    }, 50);
    for (int line : {0, 1})
        for (double from = 0; from + kWindow <= run.gameSeconds + 1; from += kWindow) {
            int count = 0;
            for (const auto& [at, area] : sales.sold) count += area == line && at >= from && at < from + kWindow ? 1 : 0;
            EXPECT_GT(count, 0) << "line " << line << " sold nothing from " << int(from / 60) << " to " << int((from + kWindow) / 60) << " min";
        }
}

}  // namespace
