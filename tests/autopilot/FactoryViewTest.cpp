// What the autopilot reads off the real factory: every line and every part of it, found
// by the names the builders give them.
#include "autopilot/FactoryView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/ui/UpgradeCanvasType.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "names/FactoryNames.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/support/GameFixture.h"

namespace {

// Each test builds the scene through this helper and then refreshes a FactoryView of its own, so
// whatever it changes in between is what the view gets to see.
class FactoryViewOfTheFactory : public testing_support::GameFixture {
protected:
    // The shipped factory with every area and desk open; the number of its lines.
    size_t BuildOpenFactory()
    {
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
        // Counted before the data is moved into the builder, since a moved-from list can no longer
        // be relied on.
        const size_t lines = data.lines.lines.size();
        testing_support::OpenEveryArea(data.areas);
        // Set before the build, so that the desks are already down as opened while the scene is
        // made. An opener ID of 7 would give the key "Area7Opened".
        for (const Scenes::LineSpot& line : data.lines.lines)
            engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
        Scenes::BuildGameScene(scene(), std::move(data));
        // Step takes seconds, StepFrames a number of frames: the new scene runs for a second
        // before a view looks at it.
        Step(1);
        return lines;
    }
};

TEST_F(FactoryViewOfTheFactory, EveryOpenLineAndEveryPartTheAutopilotNeedsIsFound)
{
    const size_t lineCount = BuildOpenFactory();
    autopilot::FactoryView view;
    view.Refresh(scene());
    // Compared with an empty list rather than asked whether it is empty, so that a failure prints
    // what is missing.
    EXPECT_EQ(view.missing, std::vector<std::string>{});
    ASSERT_EQ(view.lines.size(), lineCount);
    int barrelLines = 0;
    for (const autopilot::LineView& line : view.lines) {
        for (const engine::GameObject* part : {line.pile, line.grinder, line.grinderFull, line.output, line.lift,
                                               line.liftNeeds, line.liftFull, line.sellZone, line.moneyArea})
            EXPECT_NE(part, nullptr);
        barrelLines += line.barrels;
    }
    // The two bounds work together: with 6 lines, 1 to 5 barrel lines pass, while a flag stuck on
    // or off would give 6 or 0 and fail.
    EXPECT_GT(barrelLines, 0) << "the paint lines are told apart by their output's tag";
    EXPECT_LT(barrelLines, int(lineCount));
    for (const engine::GameObject* part : {view.player, view.attractPoint, view.boxCarrier, view.barrelCarrier, view.magnetFull, view.carrierFull})
        EXPECT_NE(part, nullptr);
    EXPECT_NE(view.wallet, nullptr);
    EXPECT_EQ(view.panels.size(), 2u) << "the player's and the workers' upgrade panels, each with its zone";
    for (const autopilot::PanelView& panel : view.panels) {
        EXPECT_FALSE(panel.buys.empty());
        EXPECT_NE(panel.done, nullptr);
        // Only the workers' panel hires. For the other one a null hire is right, and the loop must
        // move on before the checks below follow that pointer.
        if (panel.panel->name != FactoryNames::kWorkerPanel) {
            EXPECT_EQ(panel.hire, nullptr);
            continue;
        }
        // Asserted, not just expected, because the next step dereferences it.
        ASSERT_NE(panel.hire, nullptr) << "the workers' panel's hire card";
        // The hire button sits directly under its card, so the button's parent is the card. The
        // first free button must have this same parent.
        const engine::Transform* card = panel.hire->transform().parent();
        EXPECT_EQ(card->gameObject().name, FactoryNames::kHireCard);
        // Calling front() on an empty list is undefined, so the test stops here if there is none.
        ASSERT_FALSE(panel.frees.empty());
        EXPECT_EQ(panel.frees.front()->transform().parent(), card) << "a worker more by an ad is tried first";
    }
    EXPECT_GE(view.Money(), 0);
}

// A closed panel stays live, scaled to nothing: read as open, the autopilot pressed its
// Done button again and again in the middle of the screen, standing in the zone.
TEST_F(FactoryViewOfTheFactory, AnUpgradePanelIsOpenFromTheEndOfItsOpeningTillItsDoneIsPressed)
{
    BuildOpenFactory();
    autopilot::FactoryView view;
    view.Refresh(scene());
    ASSERT_EQ(view.panels.size(), 2u);
    // The reference holds because the view is not refreshed again. Open still follows the changes
    // below, as it reads the live objects the panel points to.
    const autopilot::PanelView& panel = view.panels[0];
    // The order of the panels is not assumed: the name tells which canvas type the event must
    // carry to reach this one.
    const auto type = panel.panel->name == FactoryNames::kWorkerPanel ? Ui::UpgradeCanvasType::Staff : Ui::UpgradeCanvasType::Character;
    // Shown is already true for a closed panel, so it cannot stand in for Open.
    EXPECT_TRUE(autopilot::FactoryView::Shown(panel.panel));
    EXPECT_FALSE(autopilot::FactoryView::Open(panel)) << "closed at the start";
    General::GameEvents::UpgradeCanvasInteraction(type, true);
    StepFrames(1);
    EXPECT_FALSE(autopilot::FactoryView::Open(panel)) << "still growing";
    Step(1);
    EXPECT_TRUE(autopilot::FactoryView::Open(panel));
    // Invokes the handler directly, with no press on the screen, so it works wherever the button
    // is.
    panel.done->onClick.Invoke();
    StepFrames(1);
    EXPECT_FALSE(autopilot::FactoryView::Open(panel)) << "closing";
    Step(1);
    EXPECT_FALSE(autopilot::FactoryView::Open(panel));
    // Fails only if both halves hold: the button is pressable and its rectangle contains its own
    // centre. Either one being false is enough to keep a press away.
    EXPECT_FALSE(autopilot::FactoryView::Pressable(panel.done) &&
                 panel.done->GetComponent<engine::RectTransform>()->ContainsScreenPoint(
                     panel.done->GetComponent<engine::RectTransform>()->ScreenRect().center()))
        << "a closed panel's Done takes no press";
}

TEST_F(FactoryViewOfTheFactory, ALineMissingAPartIsLeftOutAndSaidOnceInTheLog)
{
    const size_t lineCount = BuildOpenFactory();
    engine::GameObject* zone = nullptr;
    // There is no break, so the last match wins; one zone is all the test needs. Zones without a
    // parent or under an inactive one are passed over, as renaming them need not cost an open
    // line.
    for (const auto& o : scene().objects())
        if (o->name == FactoryNames::kSellZone && o->transform().parent() && o->transform().parent()->gameObject().activeInHierarchy())
            zone = o.get();
    ASSERT_NE(zone, nullptr);
    zone->name = "RenamedZone";   // a builder that renamed its part
    // In place before the first Refresh, which is the one expected to log.
    engine::LogCapture log;
    autopilot::FactoryView view;
    // The same view looks twice: a second look must neither log the message again nor add a second
    // entry to missing.
    view.Refresh(scene());
    view.Refresh(scene());
    // The whole line is dropped, rather than kept with a null sell zone.
    EXPECT_EQ(view.lines.size(), lineCount - 1);
    ASSERT_EQ(view.missing.size(), 1u);
    EXPECT_NE(view.missing[0].find("has no SellZone"), std::string::npos) << view.missing[0];
    const auto said = std::count_if(log.lines().begin(), log.lines().end(),
                                    [](const engine::CaptureLogSink::Line& l) { return l.text.find("has no SellZone") != std::string::npos; });
    EXPECT_EQ(said, 1) << "said on the first look, not again on the second";
}

}  // namespace
