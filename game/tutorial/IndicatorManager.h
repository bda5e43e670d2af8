#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/tutorial/IndicatorInfo.h"

namespace Area {
class CarController;
}

namespace Tutorial {

// Runs the chain of tutorial steps: opens the first step offered at the stored
// completed-car count, points the arrow at it, shows its hint and camera, and moves on
// when a completer reports the step done. Steps offered while another is open wait in
// a queue. Done flags are stored, so done steps stay done across runs.
class IndicatorManager : public engine::Component {
public:
    static inline engine::Event<int> onStepCompleted;
    static inline IndicatorManager* indicatorManager = nullptr;

    std::vector<IndicatorInfo> indicators;       // authored, in tutorial order; never resized in play
    engine::GameObject* arrowObj = nullptr;      // authored
    int currentStep = 0;                         // position after the last done step
    engine::Transform* playerTransform = nullptr;
    IndicatorInfo* currentIndicator = nullptr;   // the step opened last
    std::vector<IndicatorInfo*> formerIndicators;
    bool isTutorialActivated = false;            // a step is open

    ~IndicatorManager() override;

    // A completer finished step `id`.
    static void StepCompleted(int id);
    // A car took its last box: one more completed car, all lines together.
    void UpgradeCarCount();

    void CarSold(int areaId, Area::CarController* cc);
    void StepCompleting(int id);
    void OpenIndicator();
    void CheckCurrentStep();
    // From the settings: every step marked done and stored, the open hint, arrow and
    // camera put away. Replay marks every step not done again and stores that; the steps
    // open anew as the scene starts over (the caller reloads it).
    void SkipTutorial();
    void ReplayTutorial();

    // Drops every subscriber of the manager's event (test teardown).
    static void Clear() { onStepCompleted.Clear(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // After all movement: the player near the open step's target hides its hint.
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool IsEligible(const IndicatorInfo& ii) const;
    // The current step's goal was met before it became current: it completes now.
    void CompleteIfMetAlready();
    IndicatorInfo* NextToOpen();
    void CloseStep(IndicatorInfo& ii);
    engine::Task CompleteStep(int id);
    engine::Task OpenCloseCamera(IndicatorInfo* ii);
    engine::Task LookAfterSale();
};

}  // namespace Tutorial
