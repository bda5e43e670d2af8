#include "game/area/BoxController.h"

#include "engine/path/PathCart.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/core/GameEvents.h"

namespace Area {

void BoxController::GetInConveyor(engine::SmoothPath* path, bool isGrinder)
{
    // Inert while it is being set up.
    isHoppedToGrinder = isGrinder;
    inConveyor = true;
    isDone = true;
    isReady = false;
    // The ride owns the box's placement from here: a jump of its last life must not pull at it.
    engine::Tweens::Kill(transform());
    if (myDolly) myDolly->SetEnabled(true);
    canBeObtained = false;
    gameObject().SetParent(path ? &path->gameObject() : nullptr);
    if (myDolly) {
        myDolly->path = path;
        myDolly->SetPosition(0);
    }
    transform().SetLocalScale(1.0f);
    if (myDolly) myDolly->speed = 2.6f;
    isDone = false;
    isReady = true;
}

void BoxController::Update()
{
    if (!myDolly || !myDolly->path || isDone || !isReady) return;
    if (myDolly->position < myDolly->path->PathLength()) return;
    if (isHoppedToGrinder)
        ActivateCanBeObtained();
    else
        HopToCar();
}

void BoxController::LeavePath()
{
    if (myDolly) myDolly->SetEnabled(false);
    gameObject().SetParent(nullptr);
}

engine::Task BoxController::ActivateCanBeObtained()
{
    LeavePath();
    General::GameEvents::BoxJumpOff(myGrinder ? myGrinder->areaID : areaID, this);
    canBeObtained = true;
    inConveyor = false;
    isDone = true;
    isReady = false;
    co_await engine::Delay(0.45);
    // Only from now on can a carrier take it.
    if (myGrinder && myGrinder->boxArea) myGrinder->boxArea->AddBox(this);
}

void BoxController::HopToCar()
{
    LeavePath();
    General::GameEvents::BoxJumpOffToCar(areaID, this);
    canBeObtained = true;
    inConveyor = false;
    isDone = true;
    isReady = false;
}

}  // namespace Area
