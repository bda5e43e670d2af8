#include "game/upgrade/AreaOpenClose.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/ui/FeedbackEffects.h"
#include "game/upgrade/MoneyInteraction.h"

namespace General {

std::string AreaOpenClose::StoredKey() const { return "Area" + std::to_string(myID) + "Opened"; }

bool AreaOpenClose::IsOpen() const { return engine::Prefs::GetInt(StoredKey()) == 1; }

void AreaOpenClose::Start()
{
    if (IsOpen()) {
        ShowOpen();   // the pay spot is left as the scene made it
        return;
    }
    if (moneyInteraction) {
        moneyInteraction->SetHeaderText(headerText);
        moneyInteraction->neededAmount = openingPrice;
    }
}

void AreaOpenClose::LetsOpen()
{
    // A latched pay spot calls once; the flag also keeps a second call from opening twice.
    if (IsOpen()) return;
    engine::Prefs::SetInt(StoredKey(), 1);
    ShowOpen();
    const engine::Vec3 at = moneyInteraction ? moneyInteraction->transform().position() : transform().position();
    Ui::FeedbackEffects::Celebrate(at);
    SoundManager::SoundPlayAt(SoundType::AreaOpenSound, at);
    engine::Application::current().system<engine::Analytics>().NewDesignEvent(eventHeader + "Opened");
}

void AreaOpenClose::ShowOpen()
{
    if (doorAnimator) doorAnimator->SetInteger(kState, 1);
    if (areaObject) areaObject->SetActive(true);
    for (engine::GameObject* o : closingObjects)
        if (o) o->SetActive(false);
}

}  // namespace General
