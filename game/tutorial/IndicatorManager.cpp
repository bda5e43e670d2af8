/*
 * Opens tutorial steps one at a time and closes them as completions arrive. Start and each car
 * sale go through OpenIndicator, which opens a step when none is open and otherwise queues those
 * on offer. A completer raises the static event; CompleteStep then closes that step, waits, stores
 * the flags, opens the next step, recomputes currentStep and completes that one at once if its
 * goal is already met. Progress is held twice: currentStep decides which completer counts,
 * currentIndicator what is shown.
 */
#include "game/tutorial/IndicatorManager.h"

#include <limits>

#include "engine/loop/Application.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/core/GameEvents.h"
#include "game/core/StoredValues.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/utils/Cookies.h"

namespace Tutorial {

namespace {
const char* const kCarCount = "CarCount";

int CarCount()
{
    int count = 0;
    Data::StoredValues::ReadInt(kCarCount, count);
    return count;
}
}  // namespace

IndicatorManager::~IndicatorManager()
{
    // A newer manager may have registered itself already, and its pointer must survive the end of
    // this one.
    if (indicatorManager == this) indicatorManager = nullptr;
}

void IndicatorManager::StepCompleted(int id) { onStepCompleted.Raise(id); }

void IndicatorManager::UpgradeCarCount()
{
    // A count edited up to the top of the range stays there rather than wrapping negative.
    int count = CarCount();
    if (count < std::numeric_limits<int>::max()) ++count;
    engine::Prefs::SetInt(kCarCount, count);
}

void IndicatorManager::Awake() { indicatorManager = this; }

void IndicatorManager::OnEnable()
{
    onStepCompleted.Subscribe(this, &IndicatorManager::StepCompleting);
    General::GameEvents::onCarSold.Subscribe(this, &IndicatorManager::CarSold);
    // IsEligible and CheckCurrentStep read these flags, so they have to be loaded before Start
    // looks for a step.
    for (IndicatorInfo& ii : indicators) ii.Load();
}

void IndicatorManager::OnDisable()
{
    onStepCompleted.Unsubscribe(this, &IndicatorManager::StepCompleting);
    General::GameEvents::onCarSold.Unsubscribe(this, &IndicatorManager::CarSold);
    for (const IndicatorInfo& ii : indicators) ii.Save();
}

void IndicatorManager::Start()
{
    if (engine::GameObject* player = PellanUtils::Cookies::QuickFind("Player")) playerTransform = &player->transform();
    OpenIndicator();
    CheckCurrentStep();
    // Needs the currentStep that the call above works out from the loaded flags.
    CompleteIfMetAlready();
}

void IndicatorManager::LateUpdate()
{
    if (!currentIndicator || !playerTransform || !currentIndicator->showArea) return;
    float d = engine::Math::Distance(playerTransform->position(), currentIndicator->showArea->position());
    // A distance of 0 never passes this test. With 3, the hint and arrow go at 2.9 and stay hidden
    // when the player walks off, since only OpenIndicator switches them on. closeByDistance plays
    // no part here.
    if (d >= currentIndicator->distance) return;
    if (currentIndicator->openCanvas) currentIndicator->openCanvas->SetActive(false);
    if (arrowObj) arrowObj->SetActive(false);
}

bool IndicatorManager::IsEligible(const IndicatorInfo& ii) const
{
    // The count must match exactly: a step with neededCar 2 is on offer at 2 cars, but not at 1 or
    // 3.
    return !ii.state && CarCount() == ii.neededCar;
}

IndicatorInfo* IndicatorManager::NextToOpen()
{
    // A step done while it waited (or queued twice) would open with nothing left to
    // complete it and hold the tutorial forever.
    while (!formerIndicators.empty() && formerIndicators.front()->state) formerIndicators.erase(formerIndicators.begin());
    if (!formerIndicators.empty()) return formerIndicators.front();   // it stays queued until done
    for (IndicatorInfo& ii : indicators)
        if (IsEligible(ii)) return &ii;
    return nullptr;
}

void IndicatorManager::OpenIndicator()
{
    if (isTutorialActivated) {
        // The open step is itself still eligible while the count matches, so it is queued too, and
        // again on a repeated call; NextToOpen drops such entries once they are done. The queue
        // holds addresses of elements, which is why the list must not be resized.
        for (IndicatorInfo& ii : indicators)
            if (IsEligible(ii)) formerIndicators.push_back(&ii);
        return;
    }
    if (IndicatorInfo* ii = NextToOpen()) {
        // Goes before this step's panel is switched on below, because it switches off all hint
        // panels, this one included.
        OpenCloseCamera(ii);
        if (arrowObj) {
            arrowObj->SetActive(true);
            if (ii->showArea) arrowObj->transform().SetPosition(ii->showArea->position());
        }
        if (ii->openCanvas) ii->openCanvas->SetActive(true);
        currentIndicator = ii;
        isTutorialActivated = true;
    }
    // When nothing was opened, currentIndicator is still the step before; its done flag keeps it
    // from being reported as started a second time.
    if (!currentIndicator || currentIndicator->state) return;
    engine::Application::current().system<engine::Analytics>().NewDesignEvent("Tutorial Started : " +
                                                                              std::to_string(currentIndicator->id));
}

engine::Task IndicatorManager::OpenCloseCamera(IndicatorInfo* ii)
{
    engine::GameObject* camera = ii->openCamera;
    if (!camera) co_return;
    camera->SetActive(true);
    // While the camera shows the place, only the new step's own hint may be up.
    for (IndicatorInfo& other : indicators)
        if (other.openCanvas) other.openCanvas->SetActive(false);
    co_await engine::Delay(ii->cameraTimer);
    camera->SetActive(false);
}

void IndicatorManager::CloseStep(IndicatorInfo& ii)
{
    if (arrowObj) arrowObj->SetActive(false);
    if (ii.openCanvas) ii.openCanvas->SetActive(false);
    ii.state = true;
}

void IndicatorManager::StepCompleting(int id) { CompleteStep(id); }

engine::Task IndicatorManager::CompleteStep(int id)
{
    // Cleared before the wait, since OpenIndicator would otherwise queue steps instead of opening
    // one.
    isTutorialActivated = false;
    // The queue's head is closed only when it is the step completed: a step that completes
    // while a later one is already open (its goal met before it could open) closes itself.
    if (!formerIndicators.empty() && currentIndicator && currentIndicator->id == formerIndicators.front()->id &&
        formerIndicators.front()->id == id) {
        CloseStep(*formerIndicators.front());
        // Takes out one entry only; a second one for the same step is dropped later by NextToOpen,
        // as its state is now set.
        formerIndicators.erase(formerIndicators.begin());
    } else {
        for (IndicatorInfo& ii : indicators)
            if (ii.id == id) {
                CloseStep(ii);
                break;
            }
    }
    // Step 3 is followed by a longer pause before the next hint.
    co_await engine::Delay(currentIndicator && currentIndicator->id == 3 ? 5.0 : 0.25);
    for (const IndicatorInfo& ii : indicators) ii.Save();
    OpenIndicator();
    CheckCurrentStep();
    CompleteIfMetAlready();
}

void IndicatorManager::CompleteIfMetAlready()
{
    // Once the last step is done currentStep equals the list's size, so the bound is tested before
    // the element is read.
    if (currentStep >= int(indicators.size()) || indicators[size_t(currentStep)].state) return;
    // Copied: a completion may start the next step's routine, which never builds completers.
    const std::vector<IndicatorCompleter*> completers = IndicatorCompleter::All();
    for (IndicatorCompleter* c : completers)
        if (c->stepID == currentStep && !c->isDone && c->IsGoalMet()) {
            // One completion per call: it leads through the event to CompleteStep, which comes
            // back here after its pause, so several goals met ahead of time are worked off one by
            // one.
            c->CompleteThisStep();
            return;
        }
}

void IndicatorManager::CheckCurrentStep()
{
    currentStep = 0;
    // The last done step decides, even past a gap: with steps 0 and 2 done and 1 not, currentStep
    // becomes 3.
    for (size_t p = 0; p < indicators.size(); ++p)
        if (indicators[p].state) currentStep = int(p) + 1;
}

void IndicatorManager::SkipTutorial()
{
    for (IndicatorInfo& ii : indicators) {
        CloseStep(ii);
        if (ii.openCamera) ii.openCamera->SetActive(false);
    }
    formerIndicators.clear();
    // With no current step LateUpdate returns early and OpenIndicator reports nothing.
    currentIndicator = nullptr;
    isTutorialActivated = false;
    for (const IndicatorInfo& ii : indicators) ii.Save();
    CheckCurrentStep();
}

void IndicatorManager::ReplayTutorial()
{
    // The flags in memory are cleared as well as the stored ones, because OnDisable writes them
    // out again and would bring the old ones back.
    for (IndicatorInfo& ii : indicators) ii.state = false;
    for (const IndicatorInfo& ii : indicators) ii.Save();
    CheckCurrentStep();
}

void IndicatorManager::CarSold(int /*areaId*/, Area::CarController* /*cc*/) { LookAfterSale(); }

engine::Task IndicatorManager::LookAfterSale()
{
    // The car count is read after this pause, not at the moment of the sale.
    co_await engine::Delay(0.25);
    OpenIndicator();
}

}  // namespace Tutorial
