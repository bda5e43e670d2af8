#include "game/area/CarController.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/loop/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/tutorial/IndicatorManager.h"

namespace Area {

namespace {
const char* const kReveal = "_Float";
constexpr int kLetsGo = engine::Animator::StringToHash("LetsGo");
constexpr float kCompleteReveal = 10.0f;
constexpr float kRevealEase = 0.05f;   // share of the gap closed each frame

std::shared_ptr<engine::Material> CopyOnto(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& source)
{
    auto copy = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
    if (renderer) renderer->SetSharedMaterial(copy);
    return copy;
}
}  // namespace

void CarController::OnEnable()
{
    // Every enabling begins a new car, also for a sold car the machine places again:
    // at rest and not moving, its building bodies shown.
    if (myAnimator) {
        myAnimator->ResetToStart();
        myAnimator->SetEnabled(false);
    }
    if (myBaseRenderer) myBaseRenderer->SetEnabled(true);
    if (myRenderer) myRenderer->SetEnabled(true);
    dataContainer = General::DataContainer::dataContainer;
    maxPartCount = myData ? myData->GiveMaxBoxCount() : 0;
    currentPartCount = 0;
    float min = minMaxShaderValues.x, max = minMaxShaderValues.y;
    materialInstance = CopyOnto(myRenderer, myData ? myData->carMaterial : nullptr);
    materialInstance->SetFloat(kReveal, isPainted ? min : max);
    finalMaterialInstance = CopyOnto(myFinalRenderer, myData ? myData->carDoneMaterial : nullptr);
    finalMaterialInstance->SetFloat(kReveal, min);
    General::GameEvents::onCarSold.Subscribe(this, &CarController::CarSold);
}

void CarController::OnDisable() { General::GameEvents::onCarSold.Unsubscribe(this, &CarController::CarSold); }

void CarController::LateUpdate()
{
    if (!materialInstance || !finalMaterialInstance) return;
    if (currentPartCount >= maxPartCount) {
        finalMaterialInstance->SetFloat(kReveal, kCompleteReveal);
        return;
    }
    float min = minMaxShaderValues.x, max = minMaxShaderValues.y;
    float target = min + (float(currentPartCount) / float(maxPartCount)) * (std::fabs(min) + max);
    float current = finalMaterialInstance->GetFloat(kReveal);
    finalMaterialInstance->SetFloat(kReveal, current + (target - current) * kRevealEase);
}

void CarController::Delivered()
{
    if (currentPartCount >= maxPartCount) return;
    ++currentPartCount;
    General::SoundManager::SoundPlayAt(General::SoundType::CarPartSound, transform().position());
    if (currentPartCount < maxPartCount) return;
    General::SoundManager::SoundPlayAt(General::SoundType::CarFinishedSound, transform().position());
    // The machine and the sell area hear this first; the sell area may sell at once,
    // so this car's own sale handler can run inside the raise.
    General::GameEvents::CarCompleted(areaID, this);
    HideBuildingBodies();
    if (myAnimator) myAnimator->SetEnabled(true);
    General::GameEvents::CarReadyToSale(areaID, this);
    Tutorial::IndicatorManager* tutorial = dataContainer ? dataContainer->indicatorManager : nullptr;
    if (!tutorial) tutorial = Tutorial::IndicatorManager::indicatorManager;
    if (tutorial) tutorial->UpgradeCarCount();
}

float CarController::GivePercentageValue() const
{
    return maxPartCount == 0 ? 0.0f : float(currentPartCount) / float(maxPartCount) * 100.0f;
}

void CarController::SetMyFinalMaterial(float amount)
{
    float min = minMaxShaderValues.x, max = minMaxShaderValues.y;
    float value = min + (std::fabs(min) + std::fabs(max)) * amount;
    if (finalMaterialInstance) finalMaterialInstance->SetFloat(kReveal, value);
    if (value >= max) HideBuildingBodies();
}

void CarController::CarSold(int areaId, CarController* cc)
{
    if (areaId != areaID || cc != this) return;
    if (myAnimator) myAnimator->SetTrigger(kLetsGo);
    for (engine::ParticleSystem* p : myParticles)
        if (p) p->Play();
    int count = 0;
    Data::StoredValues::ReadInt("CarCount", count);
    engine::Application::current().system<engine::Analytics>().NewDesignEvent("Completed Car Count : " + std::to_string(count));
    PutAwayAfterDriveOff();
}

void CarController::HideBuildingBodies()
{
    if (myBaseRenderer) myBaseRenderer->SetEnabled(false);
    if (myRenderer) myRenderer->SetEnabled(false);
}

engine::Task CarController::PutAwayAfterDriveOff()
{
    // Nothing is destroyed during a run: the sold car is switched off once out of view,
    // and its machine places it again as a later car of the same kind.
    co_await engine::Delay(driveOffSeconds);
    gameObject().SetActive(false);
}

}  // namespace Area
