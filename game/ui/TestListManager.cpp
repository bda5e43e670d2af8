/*
 * Fills and refills a row of slots with coroutines and tweens. Start checks the set-up, then
 * CreationLoop launches a CreateItem whenever one of the first kShownSlots slots is free and
 * _createStatue is true. ButtonClickAction clears _createStatue; RemoveObject frees a slot and
 * sets the flag again after kTick, which lets the loop go on. moving_ counts the running flights
 * and slides, and clicks are ignored until it is zero.
 */
#include "game/ui/TestListManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Ui {

std::string TestListManager::SetupFault() const
{
    // The size checks come first: CanCreate indexes the first kShownSlots slots and Start pairs
    // slot i with panel i, neither with a bounds check.
    if (UIMainDataList.size() < size_t(kShownSlots))
        return "needs at least " + std::to_string(kShownSlots) + " slots, has " + std::to_string(UIMainDataList.size());
    if (UIItemDataList.size() < UIMainDataList.size())
        return "needs at least as many panels as slots (" + std::to_string(UIMainDataList.size()) + "), has " +
               std::to_string(UIItemDataList.size());
    for (size_t i = 0; i < UIItemDataList.size(); ++i)
        if (!UIItemDataList[i].mainPanel || !UIItemDataList[i].upgradeButton)
            return "panel " + std::to_string(i) + " has no object or no button";
    if (!_mainStartPoss[0] || !_mainStartPoss[1]) return "both start positions must be set";
    return {};
}

void TestListManager::Start()
{
    if (std::string fault = SetupFault(); !fault.empty()) {
        refused_ = true;
        engine::Log::Error("TestListManager on '" + gameObject().name + "': " + fault + "; the list stays empty");
        return;
    }
    // The panels' authored places are the slots. Every panel not yet in a slot is hidden,
    // the spare ones beyond the slots too.
    for (size_t i = 0; i < UIMainDataList.size(); ++i) UIMainDataList[i].uıMainPosition = UIItemDataList[i].mainPanel->transform().position();
    for (UIItemData& panel : UIItemDataList)
        if (!panel.isActive) panel.mainPanel->SetActive(false);
    CreationLoop();
}

bool TestListManager::CanCreate() const
{
    for (int i = 0; i < kShownSlots; ++i)
        if (!UIMainDataList[size_t(i)].isUsing) return true;
    return false;
}

MainUIDataClass* TestListManager::ReturnFreeUIMainData()
{
    for (MainUIDataClass& slot : UIMainDataList)
        if (!slot.isUsing) return &slot;
    return nullptr;
}

UIItemData* TestListManager::ReturnFreeUIData()
{
    for (UIItemData& panel : UIItemDataList)
        if (!panel.isActive) return &panel;
    return nullptr;
}

UIItemData* TestListManager::Find(engine::GameObject* mainPanel)
{
    for (UIItemData& panel : UIItemDataList)
        if (panel.mainPanel == mainPanel) return &panel;
    return nullptr;
}

void TestListManager::OpenCloseButtons(bool statue)
{
    for (UIItemData& panel : UIItemDataList) panel.upgradeButton->interactable = statue;
}

// Frees the occupied slot with the highest index, whichever panel was clicked: with slots 0 to 3
// taken and the panel in 1 removed, those in 2 and 3 slide to 1 and 2, so 3 is left empty.
void TestListManager::Clear()
{
    for (size_t i = UIMainDataList.size(); i-- > 0;) {
        engine::Log::Info(std::to_string(i));
        if (UIMainDataList[i].isUsing) {
            UIMainDataList[i].isUsing = false;
            return;
        }
    }
}

engine::Task TestListManager::CreationLoop()
{
    for (;;) {
        co_await engine::Delay(kTick);
        if (!(CanCreate() && _createStatue)) co_await engine::WaitUntil([this] { return CanCreate() && _createStatue; });
        // Not awaited, so flights overlap: one takes two legs of 0.3 s, while the loop ticks every
        // 0.2 s. CreateItem claims its slot before its first wait, so the next CanCreate already
        // counts it.
        CreateItem();
    }
}

engine::Task TestListManager::CreateItem()
{
    OpenCloseButtons(false);
    MainUIDataClass* slot = ReturnFreeUIMainData();
    UIItemData* panel = ReturnFreeUIData();
    if (!slot || !panel) co_return;   // checked at start; a list changed since must not take a null
    // Goal, object and button are copied out, so nothing after the wait goes through slot or
    // panel, which point into vectors.
    const engine::Vec3 goal = slot->uıMainPosition;
    slot->isUsing = true;
    panel->isActive = true;
    panel->myPanelID = slot->panelID;
    engine::GameObject* object = panel->mainPanel;
    engine::Button* button = panel->upgradeButton;
    object->SetActive(true);
    // One count covers both legs: just the second tween's completion takes it back.
    ++moving_;
    object->transform().SetPosition(_mainStartPoss[0]->position());
    engine::Tweens::Move(object->transform(), _mainStartPoss[1]->position(), kFlightLeg);
    co_await engine::Delay(kFlightLeg);
    engine::Tweens::Move(object->transform(), goal, kFlightLeg).OnComplete([this] { --moving_; });
    // Panels are reused; without this each return would add a listener and one click would run the
    // action several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, object] { ButtonClickAction(object); });
    button->interactable = true;
    if (!CanCreate()) OpenCloseButtons(true);
}

void TestListManager::ButtonClickAction(engine::GameObject* mainPanel)
{
    // A click while a panel still flies or slides could free a slot that is some flight's
    // goal: two panels would end in one slot.
    if (moving_ > 0) return;
    UIItemData* panel = Find(mainPanel);
    if (!panel || !panel->isActive) return;
    // Must come before RemoveObject, which frees a slot at once that CreationLoop could otherwise
    // fill before the tick is over.
    _createStatue = false;
    RemoveObject(mainPanel);
    // RemoveObject has moved the panel to the end of the list: look it up again.
    if ((panel = Find(mainPanel))) {
        panel->isActive = false;
        panel->mainPanel->SetActive(false);
        panel->upgradeButton->interactable = false;
    }
}

engine::Task TestListManager::RemoveObject(engine::GameObject* mainPanel)
{
    auto it = std::find_if(UIItemDataList.begin(), UIItemDataList.end(), [&](const UIItemData& p) { return p.mainPanel == mainPanel; });
    if (it == UIItemDataList.end()) co_return;
    const size_t index = size_t(it - UIItemDataList.begin());
    // Copied first, since erase invalidates the iterator. Going back in at the end keeps the shown
    // panels in slot order and lets ReturnFreeUIData pick the spares first.
    UIItemData removed = *it;
    UIItemDataList.erase(it);
    removed.mainPanel->SetActive(false);
    for (size_t i = index; i < UIItemDataList.size(); ++i) {
        engine::Transform& t = UIItemDataList[i].mainPanel->transform();
        ++moving_;
        engine::Tweens::LocalMoveX(t, t.localPosition().x - moveXPosValue, kSlide).SetEase(engine::Ease::InCubic).OnComplete([this] {
            --moving_;
        });
    }
    UIItemDataList.push_back(removed);
    Clear();
    co_await engine::Delay(kTick);
    _createStatue = true;
}

}  // namespace Ui
