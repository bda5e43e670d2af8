/*
 * Opens an area after enough sales. Each sale event starts its own delayed check, and the check
 * that finds the stored count high enough starts the opening, which shows the object, plays the
 * sound, runs the camera and stores the flag. Start reads that flag back, so an area opened in an
 * earlier run simply appears, with no sound, camera shot or analytics event.
 */
#include "game/upgrade/OpenAreaByCarCount.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"

namespace Tutorial {

std::string OpenAreaByCarCount::StoredKey() const { return "OpeningArea" + std::to_string(id); }

bool OpenAreaByCarCount::IsOpened() const { return engine::Prefs::GetInt(StoredKey()) == 1; }

void OpenAreaByCarCount::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    if (IsOpened() && openingObject) openingObject->SetActive(true);
}

void OpenAreaByCarCount::OnEnable()
{
    if (cameraObject) cameraObject->SetActive(false);
    General::GameEvents::onCarSold.Subscribe(this, &OpenAreaByCarCount::CarSold);
}

void OpenAreaByCarCount::OnDisable() { General::GameEvents::onCarSold.Unsubscribe(this, &OpenAreaByCarCount::CarSold); }

void OpenAreaByCarCount::CarSold(int /*areaID*/, Area::CarController* /*cc*/) { CheckAfterSale(); }

engine::Task OpenAreaByCarCount::CheckAfterSale()
{
    co_await engine::Delay(1.0);
    // The count is read after the wait, so it is the value stored by then. With openingCarCount
    // 10, a count of 9 does nothing and 10 opens. isOpening covers the gap until the stored flag
    // is written.
    if (!isOpening && !IsOpened() && engine::Prefs::GetInt("CarCount") >= openingCarCount) OpeningByLevel();
}

engine::Task OpenAreaByCarCount::OpeningByLevel()
{
    // Set before the wait: a second sale's check ending meanwhile must not open it again.
    if (isOpening) co_return;
    isOpening = true;
    co_await engine::Delay(0.1);
    if (openingObject) openingObject->SetActive(true);
    General::SoundManager::SoundPlayAt(General::SoundType::AreaOpenSound, openingObject ? openingObject->transform().position() : transform().position());
    // Not awaited, so the flag is stored without waiting for cameraCloseTimer to run out.
    if (cameraObject) SetCamera();
    engine::Prefs::SetInt(StoredKey(), 1);
    engine::Application::current().system<engine::Analytics>().NewDesignEvent(eventHeader + "Opened");
}

engine::Task OpenAreaByCarCount::SetCamera()
{
    cameraObject->SetActive(true);
    co_await engine::Delay(cameraCloseTimer);
    cameraObject->SetActive(false);
}

}  // namespace Tutorial
