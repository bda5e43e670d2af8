#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "game/ui/UIInteractionData.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
namespace General {
class DataContainer;
}

namespace Ui {

// One authored row per kind of flying icon: where its icons fly to and how big they end.
struct MyObjectTypeData {
    std::string objectType;
    engine::RectTransform* rectTransform = nullptr;   // the kind's interface element
    engine::Vec3 targetScale{1};
    engine::Vec3 pivot{0.5f, 0.5f, 0};
};

// Plays flying-icon requests: one icon per step, a step every `_generalDelayBetwenSpawn`
// seconds of game time, each shown at the screen point of the request's world point and
// flown and scaled to its kind's interface element. The key P asks for a few "Exp" icons.
class UIInteraction : public engine::Component {
public:
    float _generalDelayBetwenSpawn = 0.1f;
    std::vector<engine::Ease> _curves{engine::Ease::OutCubic};   // the icons' motion, one picked per icon
    std::vector<MyObjectTypeData> _myObjectTypeDataList;
    engine::GameObject* _myCanvas = nullptr;        // the interface root the icons are shown on
    General::DataContainer* dataContainer = nullptr;
    engine::RectTransform* spawnPos = nullptr;      // the last icon's start and goal, on the canvas
    engine::RectTransform* targetPos = nullptr;
    float iconSeconds = 0.6f;                       // one icon's flight
    engine::Vec2 iconSize{64, 64};

    engine::Camera* cam() const;
    // The last row of that kind, or null.
    MyObjectTypeData* ReturnMyData(const std::string& objectType);

    // Per-frame animations of an interface element along `curve` over `actionSpeed`
    // seconds; they end on the frame their time is up (at once for a time of 0 or less).
    static engine::Task ScaleToUIObject(engine::RectTransform& rectTransform, engine::Vec3 startScale, engine::Vec3 endScale,
                                        float actionSpeed, engine::Ease curve);
    static engine::Task MoveObjectInUI(engine::RectTransform& rectTransform, engine::Vec3 startPos, engine::Vec3 endPos,
                                       float actionSpeed, engine::Ease curve);

    // Steps played and icons shown so far (a step of an unknown kind shows none).
    int stepsPlayed = 0;
    int iconsShown = 0;

    void UIInteractionPlayAction(UIInteractionData data);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Task SpawnObjects(UIInteractionData data);
    void MoveToObjectSet(const UIInteractionData& data);
    engine::RectTransform& TakeIcon();
    engine::Task Fly(engine::RectTransform& icon, engine::Vec3 from, engine::Vec3 to, engine::Vec3 endScale, engine::Ease curve);

    std::vector<engine::RectTransform*> icons_;   // shown or waiting to be shown again
};

}  // namespace Ui
