#include "game/scene/factory/BuildTutorialSteps.h"

#include <cassert>
#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/player/BoxCarryController.h"
#include "game/player/PlayerController.h"
#include "game/scene/assets/TutorialAssets.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/BuildTutorial.h"
#include "game/scene/kit/Figures.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/upgrade/AreaOpenClose.h"
#include "game/upgrade/CarUpgradeArea.h"
#include "game/upgrade/MoneyInteraction.h"

namespace Scenes {

namespace {

// A step's target in the built factory: where the arrow points, and the completer slot
// of the component that notices the step done, whose completer lives on `owner`.
struct StepTarget {
    engine::Component* place = nullptr;
    Tutorial::IndicatorCompleter** completer = nullptr;
    engine::GameObject* owner = nullptr;
    std::function<bool()> goalMet;   // a goal that stays met, for a restart after it was
};

template <class T, class Match> T* First(const engine::Scene& scene, Match match)
{
    for (T* t : scene.FindObjectsOfType<T>(true))
        if (match(*t)) return t;
    return nullptr;
}

template <class T> T* OfArea(const engine::Scene& scene, int areaID)
{
    return First<T>(scene, [&](const T& t) { return t.areaID == areaID; });
}

// A place that notices the step done itself, in its own slot.
template <class T> StepTarget Own(T* place, Tutorial::IndicatorCompleter* T::*slot)
{
    if (!place) return {};
    return {place, &(place->*slot), &place->gameObject(), {}};
}

// Each target's place on the built factory and the completer slot that ends its step.
StepTarget Resolve(const engine::Scene& scene, const TutorialStepAsset& step, Player::PlayerController& player)
{
    const bool paint = step.kind == General::PieceType::PaintPiece;
    engine::GameObject* figure = &player.gameObject();
    switch (step.target) {
    case TutorialTarget::Pile:
        // Piles carry no area number; the lines are built in order, so the first pile of
        // a kind is the first line's.
        return {First<Area::PileArea>(scene, [&](const Area::PileArea& p) { return p.isPaintArea == paint; }),
                paint ? &player.paintPileIndicatorCompleter : &player.indicatorCompleter, figure, {}};
    case TutorialTarget::Grinder:
        return Own(OfArea<Area::GrinderManager>(scene, step.areaID), &Area::GrinderManager::getPiecesIndicatorCompleter);
    case TutorialTarget::Output: {
        auto* grinder = OfArea<Area::GrinderManager>(scene, step.areaID);
        return {grinder ? grinder->boxArea : nullptr, paint ? &player.barrelIndicatorCompleter : &player.boxIndicatorCompleter, figure, {}};
    }
    case TutorialTarget::Lift: {
        Player::BoxCarryController* carrier = paint ? player.myBarrelCarrier : player.myCarrier;
        if (!carrier) return {};
        return {OfArea<Area::ProductBoxArea>(scene, step.areaID), &carrier->indicatorCompleter, &carrier->gameObject(), {}};
    }
    case TutorialTarget::SellZone:
        return Own(OfArea<Area::SellArea>(scene, step.areaID), &Area::SellArea::indicatorCompleter);
    case TutorialTarget::MoneyArea:
        return Own(OfArea<Area::MoneyArea>(scene, step.areaID), &Area::MoneyArea::indicatorCompleter);
    case TutorialTarget::Desk: {
        // The first purchase: the pay spot of the line's sales desk.
        auto* desk = First<General::AreaOpenClose>(scene, [&](const General::AreaOpenClose& o) { return o.myID == DeskOpenerID(step.areaID); });
        StepTarget target = Own(desk ? desk->moneyInteraction : nullptr, &Upgrade::MoneyInteraction::indicatorCompleter);
        if (desk) target.goalMet = [desk] { return desk->IsOpen(); };
        return target;
    }
    case TutorialTarget::CarUpgrade: {
        auto* station = First<Area::CarUpgradeArea>(scene, [&](const Area::CarUpgradeArea& c) { return c.carProductArea && c.carProductArea->areaID == step.areaID; });
        StepTarget target = Own(station, &Area::CarUpgradeArea::indicatorCompleter);
        if (station) target.goalMet = [station] { return station->StoredLevel() > 0; };
        return target;
    }
    }
    return {};
}

}  // namespace

Tutorial::IndicatorManager& BuildTutorialSteps(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data,
                                               const TutorialAssets& tutorial)
{
    auto* player = scene.FindObjectOfType<Player::PlayerController>(true);
    assert((player || tutorial.steps.empty()) && "build the player before the tutorial steps");
    std::vector<TutorialStepPlan> plans;
    for (const TutorialStepAsset& step : tutorial.steps) {
        StepTarget target = player ? Resolve(scene, step, *player) : StepTarget{};
        assert(target.place && "build every line and sales floor before the tutorial steps");
        if (!target.place) {
            engine::Log::Error("tutorial: nothing in the scene for the step \"" + step.name + "\"; it is left out");
            continue;
        }
        plans.push_back({&target.place->transform(), step.neededCar, step.hint, step.cameraTimer, step.distance});
        // Steps are numbered by their place in the list.
        const int id = int(plans.size()) - 1;
        if (*target.completer)
            (*target.completer)->stepID = id;
        else
            *target.completer = Figures::StepCompleter(*target.owner, id);
        if (target.goalMet) (*target.completer)->goalMet = std::move(target.goalMet);
    }
    return BuildTutorial(scene, canvas, data, plans);
}

}  // namespace Scenes
