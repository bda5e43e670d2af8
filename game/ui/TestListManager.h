#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace Ui {

// One place in the list where a panel sits.
struct MainUIDataClass {
    engine::Vec3 uıMainPosition{0};   // the slot's world position (the name keeps its dotless ı)
    bool isUsing = false;             // a panel occupies it or is on its way there
    int panelID = 0;

    MainUIDataClass() = default;
    MainUIDataClass(engine::Vec3 position, bool isUsing, int panelID) : uıMainPosition(position), isUsing(isUsing), panelID(panelID) {}
};

// One item panel and its upgrade button.
struct UIItemData {
    engine::GameObject* mainPanel = nullptr;
    engine::Button* upgradeButton = nullptr;
    bool isActive = false;   // shown, in a slot
    int myPanelID = 0;       // the panelID of the slot it went to

    UIItemData() = default;
    UIItemData(engine::GameObject* mainPanel, engine::Button* upgradeButton, bool isActive, int myPanelID)
        : mainPanel(mainPanel), upgradeButton(upgradeButton), isActive(isActive), myPanelID(myPanelID)
    {
    }
};

// An animated list of item panels: new panels fly in one after another until four slots
// are filled; a click on a panel's button sends it away, the panels behind it slide one
// step left, and a moment later a new panel flies into the freed last slot. Clicks wait
// until every panel has stopped moving, so no two panels ever end in one slot. A scene
// with fewer than four slots, or fewer panels than slots, is refused with an error.
class TestListManager : public engine::Component {
public:
    static constexpr int kShownSlots = 4;
    static constexpr float kFlightLeg = 0.3f;   // each of a new panel's two legs
    static constexpr float kSlide = 0.3f;
    static constexpr float kTick = 0.2f;

    bool _createStatue = true;
    std::vector<MainUIDataClass> UIMainDataList;
    std::vector<UIItemData> UIItemDataList;
    std::array<engine::Transform*, 2> _mainStartPoss{nullptr, nullptr};
    float moveXPosValue = 0;

    bool CanCreate() const;
    MainUIDataClass* ReturnFreeUIMainData();
    UIItemData* ReturnFreeUIData();
    void OpenCloseButtons(bool statue);
    void Clear();
    engine::Task CreateItem();
    void ButtonClickAction(engine::GameObject* mainPanel);
    engine::Task RemoveObject(engine::GameObject* mainPanel);

    // What is wrong with the scene's set-up, or empty.
    std::string SetupFault() const;
    bool isRefused() const { return refused_; }
    // A panel is flying in or sliding.
    bool isMoving() const { return moving_ > 0; }

protected:
    void Start() override;

private:
    engine::Task CreationLoop();
    UIItemData* Find(engine::GameObject* mainPanel);

    int moving_ = 0;
    bool refused_ = false;
};

}  // namespace Ui
