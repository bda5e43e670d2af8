// The factory's interface as it is drawn, at the window sizes and interface scales a
// player can choose: every label inside its box, no label running into another widget,
// world captions never over the counters, and the text a player needs big enough to read.
#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/TimeAway.h"
#include "game/core/WalletData.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/ui/UpgradeCanvasType.h"
#include "game/upgrade/MoneyInteraction.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::CanvasLayout;
using engine::Rect;

std::string PathOf(const engine::GameObject& o)
{
    std::string path = o.name;
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

std::string Describe(const CanvasLayout::Item& item)
{
    std::ostringstream out;
    out << PathOf(*item.object);
    if (item.text) out << " \"" << item.text->text << "\" (" << item.fontPixels << " px)";
    const Rect& r = item.covers();
    out << " at " << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y;
    return out.str();
}

bool Within(const Rect& inner, const Rect& outer, float slack = 1.0f)
{
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack && inner.max.x <= outer.max.x + slack &&
           inner.max.y <= outer.max.y + slack;
}

bool Meet(const Rect& a, const Rect& b, float slack = 1.0f)
{
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack && b.min.y < a.max.y - slack;
}

float Alpha(const CanvasLayout::Item& item) { return item.image ? item.image->color.a : item.text->color.a; }

// The faults of one frame's layout: a label out of its box or off the screen, a label
// half over a plate (a label sits wholly on its plate or clear of it), two labels over
// each other, a world caption drawn in full over a screen widget. What a solid plate
// drawn later hides wholly (the interface under an open panel) is not seen.
std::vector<std::string> Faults(const std::vector<CanvasLayout::Item>& items, engine::Vec2 screen)
{
    std::vector<std::string> faults;
    const Rect whole{{0, 0}, screen};
    std::vector<const CanvasLayout::Item*> widgets;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.inWorld || Alpha(item) <= 0.05f) continue;
        bool hidden = false;
        for (size_t k = i + 1; k < items.size() && !hidden; ++k)
            hidden = items[k].image && !items[k].inWorld && Alpha(items[k]) >= 0.9f && Within(item.covers(), items[k].box, 0);
        if (!hidden) widgets.push_back(&item);
    }
    for (const auto& item : items) {
        if (!item.inWorld && std::find(widgets.begin(), widgets.end(), &item) == widgets.end()) continue;
        if (item.text && !Within(item.ink, item.box)) faults.push_back("runs out of its box: " + Describe(item));
        if (item.inWorld) {
            if (item.opacity < 1) continue;
            for (const auto* w : widgets)
                if (Meet(item.covers(), w->covers())) faults.push_back("world caption over " + Describe(*w) + ": " + Describe(item));
            continue;
        }
        if (!Within(item.covers(), whole)) faults.push_back("off the screen: " + Describe(item));
        if (!item.text) continue;
        for (const auto* w : widgets) {
            if (w == &item || w->object == item.object) continue;
            const bool over = Meet(item.ink, w->covers());
            if (w->text ? over : over && !Within(item.ink, w->box)) faults.push_back("runs into " + Describe(*w) + ": " + Describe(item));
        }
    }
    return faults;
}

class InterfaceLayout : public testing_support::GameFixture {
protected:
    ~InterfaceLayout() override
    {
        engine::Canvas::SetUiScale(1);
        engine::Screen::SetSize(1280, 720);
    }

    void Build()
    {
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
        testing_support::OpenEveryArea(data.areas);
        Scenes::BuildGameScene(scene(), std::move(data));
        Step(3);
    }

    std::vector<CanvasLayout::Item> Layout() { return CanvasLayout::Lay(scene(), engine::Camera::main()); }

    engine::GameObject* Find(const std::string& name)
    {
        for (auto* o : scene().FindObjectsOfType<engine::RectTransform>(true))
            if (o->gameObject().name == name) return &o->gameObject();
        return nullptr;
    }
};

TEST_F(InterfaceLayout, EveryLabelFitsItsBoxAndClearsTheOtherWidgetsAtBothEndsOfTheScaleSliderOnASmallAndALargeWindow)
{
    Build();
    auto* away = scene().FindObjectOfType<General::TimeAway>(true);
    ASSERT_NE(away, nullptr);
    std::vector<engine::GameObject*> hints;
    for (int i = 0; auto* hint = Find("TutorialHint" + std::to_string(i)); ++i) hints.push_back(hint);
    ASSERT_GE(hints.size(), 8u);
    const auto closeAll = [&] {
        for (auto* hint : hints) hint->SetActive(false);
        General::GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Character, false);
        General::GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Staff, false);
        away->summaryPanel->SetActive(false);
        away->progressPanel->SetActive(false);
        General::DataContainer::dataContainer->walletData->moneyAmount = 0;
    };

    // What a player meets on screen, one at a time, over the factory where it opens.
    struct Shown {
        std::string what;
        std::function<void()> show;
    };
    std::vector<Shown> states;
    for (size_t i = 0; i < hints.size(); ++i) states.push_back({"hint " + std::to_string(i), [&, i] { hints[i]->SetActive(true); }});
    // The widest money figure beside the coin, on its plate ("2147483.65K").
    states.push_back({"the most money", [] { General::DataContainer::dataContainer->walletData->moneyAmount = INT_MAX; }});
    states.push_back({"upgrades", [] { General::GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Character, true); }});
    states.push_back({"workers", [] { General::GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType::Staff, true); }});
    states.push_back({"catching up", [&] {
                          away->progressPanel->SetActive(true);
                          away->progressText->text = "Catching up 1:59:59 of 2:00:00 away - Esc skips";
                      }});
    states.push_back({"time away summary", [&] {
                          General::TimeAway::Made made;
                          made.money = 1234567;
                          made.carsPerLine = {{0, 120}, {1, 88}, {2, 1}, {3, 40}};
                          away->summaryText->text = General::TimeAway::Describe(made, 7200, 3 * 86400 + 7199);
                          away->summaryPanel->SetActive(true);
                      }});

    struct Window {
        int width, height;
    };
    int labels = 0;
    for (Window window : {Window{800, 600}, Window{1920, 1080}}) {
        for (float uiScale : {0.5f, 3.0f}) {
            engine::Screen::SetSize(window.width, window.height);
            engine::Canvas::SetUiScale(uiScale);
            for (const Shown& state : states) {
                SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + " at " + std::to_string(uiScale) +
                             ", " + state.what);
                closeAll();
                state.show();
                Step(1);   // panels grow open
                const auto items = Layout();
                for (const auto& item : items) labels += item.text != nullptr;
                for (const std::string& fault : Faults(items, {float(window.width), float(window.height)})) ADD_FAILURE() << fault;
            }
        }
    }
    EXPECT_GT(labels, 0);
}

// Letters a player reads to decide (prices, levels, loads, the full signs) are drawn
// at least 14 px high at 1280 x 720 and the interface scale of 1, on screen and on
// the floor as the follow view shows it from where the player stands to use them.
TEST_F(InterfaceLayout, TextAPlayerNeedsIsAtLeast14PxHighAt1280x720)
{
    engine::Screen::SetSize(1280, 720);
    engine::Canvas::SetUiScale(1);
    Build();
    const auto smallest = [&](const std::function<bool(const CanvasLayout::Item&)>& counts, std::string& which) {
        float least = 0;   // none drawn at all counts as too small
        which = "nothing drawn";
        for (const auto& item : Layout())
            if (item.text && counts(item) && (which == "nothing drawn" || item.fontPixels < least)) {
                least = item.fontPixels;
                which = Describe(item);
            }
        return least;
    };
    std::string which;
    for (auto type : {Ui::UpgradeCanvasType::Character, Ui::UpgradeCanvasType::Staff}) {
        General::GameEvents::UpgradeCanvasInteraction(type, true);
        Step(1);
        EXPECT_GE(smallest([](const auto& item) { return !item.inWorld; }, which), 14) << which;
        General::GameEvents::UpgradeCanvasInteraction(type, false);
        Step(1);
    }

    // The magnet's load, MAX and FULL over the player's head.
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    for (engine::GameObject* label : {player->maxText, &player->magnetLoadText->gameObject(), player->boxMaxText}) {
        label->SetActive(true);
        if (label == &player->magnetLoadText->gameObject()) player->magnetLoadText->text = "3/6";
        EXPECT_GE(smallest([&](const auto& item) { return item.object == label; }, which), 14) << PathOf(*label);
        label->SetActive(false);
    }

    // Every pay spot's price and level, standing at it.
    int spots = 0;
    for (auto* spot : scene().FindObjectsOfType<Upgrade::MoneyInteraction>()) {
        SCOPED_TRACE(spot->StoredKey());
        player->transform().SetPosition(spot->transform().position() + engine::Vec3(0, 0, 3.5f));
        Step(2.5);
        for (engine::Text* text : {spot->headerText, spot->neededAmountText}) {
            if (!text || text->text.empty() || !text->gameObject().activeInHierarchy()) continue;
            EXPECT_GE(smallest([&](const auto& item) { return item.text == text; }, which), 14) << '"' << text->text << '"';
            ++spots;
        }
    }
    EXPECT_GE(spots, 10);
}

}  // namespace
