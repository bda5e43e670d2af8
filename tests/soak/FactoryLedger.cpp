/*
 * Audits the boxes and pieces of a running factory scene from the outside, reading the counters
 * and lists its components keep. The two fault checks rebuild, from the objects themselves, which
 * place holds each switched-on box or piece, and return the first contradiction as a sentence, or
 * an empty string. The box totals instead add up what the grinders made, what is still in the
 * factory and what left in sold cars. The totals lean on the grinders' own conveyor counters,
 * which the box check compares with the boxes really riding.
 */
#include "tests/soak/FactoryLedger.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/BoxController.h"
#include "game/area/CarController.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"

namespace testing_support {

namespace {

using Count = long long;

// Every place an object is held, by name; an object listed under two names (or twice
// under one) is a fault, and so is one held nowhere.
template <class T> class Places {
public:
    // Appends rather than overwrites, so an item added twice keeps both entries and Fault can name
    // them.
    void Add(const T* item, const std::string& place) { held_[item].push_back(place); }
    template <class List> void AddAll(const List& items, const std::string& place)
    {
        for (const auto* item : items) Add(item, place);
    }

    // Checks `inPlay` (every item switched on) against the places: "" or the first fault.
    std::string Fault(const std::vector<T*>& inPlay, const std::string& what) const
    {
        // Each switched-on item needs exactly one entry: none means it was lost, two or more mean
        // it would be handled twice.
        for (const T* item : inPlay) {
            auto it = held_.find(item);
            if (it == held_.end()) return "a " + what + " in play (" + Describe(item) + ") is held by nothing";
            if (it->second.size() > 1) return "a " + what + " (" + Describe(item) + ") is in " + Join(it->second);
        }
        // The loop above sees only switched-on items, so a holder that kept a pointer to a
        // switched-off one is caught here.
        for (const auto& [item, places] : held_)
            if (!item->gameObject().activeSelf()) return "a " + what + " in its pool is still held by " + Join(places);
        return "";
    }

private:
    static std::string Describe(const T* item)
    {
        const engine::Vec3 p = item->transform().position();
        return item->gameObject().name + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
    }
    // Two places "a pile" and "a magnet" become "a pile and a magnet".
    static std::string Join(const std::vector<std::string>& places)
    {
        std::string joined;
        for (const std::string& place : places) joined += (joined.empty() ? "" : " and ") + place;
        return joined;
    }

    std::map<const T*, std::vector<std::string>> held_;
};

// What is switched on itself (a worker not yet hired still holds its stack, switched off above).
template <class T> std::vector<T*> InPlay(const engine::Scene& scene)
{
    // Passing true finds objects that are not active as well; the loop then drops those whose own
    // switch is off.
    std::vector<T*> all = scene.FindObjectsOfType<T>(true), on;
    for (T* item : all)
        if (item->gameObject().activeSelf()) on.push_back(item);
    return on;
}

// What is on its way back to a pool, also gathered into `returning` when asked.
template <class T> void AddReturning(Places<T>& places, std::set<const T*>* returning = nullptr)
{
    // Walks every pool whatever it stores; objects without a T component are skipped, so a check
    // for boxes passes over returning pieces.
    for (const auto& pool : PellanUtils::Pooling::BriskPoolManager::PoolInit()._pools)
        for (engine::GameObject* object : pool->_returning)
            if (const T* item = object->GetComponent<T>()) {
                places.Add(item, "the way back to pool " + pool->_name);
                if (returning) returning->insert(item);
            }
}

std::string OfArea(const std::string& holder, int areaId) { return holder + " of area " + std::to_string(areaId); }

}  // namespace

// The holders are looked up once, here, while boxes and pieces are searched for again on each
// call. A holder added to the scene later is not in these lists, and what it holds would be
// reported as held by nothing.
FactoryLedger::FactoryLedger(const engine::Scene& scene)
    : scene_(scene),
      grinders_(scene.FindObjectsOfType<Area::GrinderManager>(true)),
      lifts_(scene.FindObjectsOfType<Area::ProductBoxArea>(true)),
      machines_(scene.FindObjectsOfType<Area::ProductArea>(true)),
      carriers_(scene.FindObjectsOfType<Player::BoxCarryController>(true)),
      magnets_(scene.FindObjectsOfType<Player::MagnetController>(true)),
      piles_(scene.FindObjectsOfType<Area::PileArea>(true))
{
}

std::string FactoryLedger::BoxFault() const
{
    const std::vector<Area::BoxController*> inPlay = InPlay<Area::BoxController>(scene_);
    Places<Area::BoxController> places;
    // Boxes riding to an output, tallied per grinder from the boxes' own flags, to set against
    // each grinder's currentBoxCount.
    std::map<const Area::GrinderManager*, int> riding;
    for (const Area::BoxController* box : inPlay)
        if (box->inConveyor && box->isHoppedToGrinder) {
            places.Add(box, "the conveyor to an output");
            ++riding[box->myGrinder];
        } else if (box->inConveyor) {
            places.Add(box, "the conveyor into a car");
        }
    for (const Area::GrinderManager* grinder : grinders_) {
        places.AddAll(grinder->boxes, OfArea("the output", grinder->areaID));
        // A grinder no box names reads as 0 here, so its counter must be 0 too.
        if (riding[grinder] != grinder->currentBoxCount)
            return OfArea("the grinder", grinder->areaID) + " counts " + std::to_string(grinder->currentBoxCount) +
                   " boxes on its conveyor, which carries " + std::to_string(riding[grinder]);
    }
    for (const Player::BoxCarryController* carrier : carriers_) places.AddAll(carrier->LandingBoxes(), "the air onto a stack");
    for (const Area::ProductBoxArea* lift : lifts_) {
        places.AddAll(lift->ArrivingBoxes(), OfArea("the air into the lift", lift->areaID));
        places.AddAll(lift->boxes, OfArea("the lift", lift->areaID));
    }
    for (const Area::ProductArea* machine : machines_) places.AddAll(machine->BoxesJumpingIn(), OfArea("the air into the car", machine->areaID));
    // A box on its way back can still be switched on; without this it would count as held by
    // nothing.
    AddReturning(places);
    return places.Fault(inPlay, "box");
}

std::string FactoryLedger::PieceFault() const
{
    const std::vector<EnvironmentObjects::PieceBehaviours*> inPlay = InPlay<EnvironmentObjects::PieceBehaviours>(scene_);
    Places<EnvironmentObjects::PieceBehaviours> places;
    std::map<const Area::PileArea*, int> lying;
    // A piece not yet done belongs to its pile. One that is done gets no place here and must turn
    // up in a grinder, on a magnet or on its way to a pool.
    for (const EnvironmentObjects::PieceBehaviours* piece : inPlay)
        if (!piece->isDone) {
            places.Add(piece, "a pile");
            ++lying[piece->myPileArea];
        }
    for (const Area::PileArea* pile : piles_)
        if (lying[pile] != pile->currentPieceCount)
            return "the pile " + pile->name() + " counts " + std::to_string(pile->currentPieceCount) + " pieces and holds " +
                   std::to_string(lying[pile]);
    // A pour hands the pieces to the grinder one by one and lets the whole load go at its
    // end: until then a poured piece (in the grinder, or already on its way back) still
    // hangs on the magnet too, and counts once.
    std::set<const EnvironmentObjects::PieceBehaviours*> poured;
    for (const Area::GrinderManager* grinder : grinders_) {
        places.AddAll(grinder->PiecesGrinding(), OfArea("the grinder", grinder->areaID));
        poured.insert(grinder->PiecesGrinding().begin(), grinder->PiecesGrinding().end());
    }
    // Has to run before the magnets are read, because the loop below relies on a complete `poured`
    // set.
    AddReturning(places, &poured);
    for (const Player::MagnetController* magnet : magnets_)
        for (const EnvironmentObjects::PieceBehaviours* piece : magnet->pieces) {
            // With ten pieces on a pouring magnet and four already handed over, those four keep
            // the place they have and the other six are put on the magnet. On a magnet that is not
            // pouring, the same overlap is reported as a fault.
            if (magnet->isPouring && poured.count(piece)) continue;
            if (piece->myMagnet != magnet) return "a piece on a magnet names another magnet as its own";
            places.Add(piece, "a magnet");
        }
    return places.Fault(inPlay, "piece");
}

long long FactoryLedger::BoxesMade() const
{
    long long made = 0;
    for (const Area::GrinderManager* grinder : grinders_) made += grinder->boxesMade;
    return made;
}

// Counts each box at one stage only, including those already built into a car as parts. Boxes
// returning to a pool are left out.
long long FactoryLedger::BoxesInFactory() const
{
    long long boxes = 0;
    // Only boxes heading into a car are counted one by one; those riding to an output are in
    // currentBoxCount below and would otherwise count twice.
    for (const Area::BoxController* box : InPlay<Area::BoxController>(scene_))
        if (box->inConveyor && !box->isHoppedToGrinder) ++boxes;
    // A grinder with 2 boxes on its conveyor and 3 at its output adds 5.
    for (const Area::GrinderManager* grinder : grinders_) boxes += grinder->currentBoxCount + Count(grinder->boxes.size());
    for (const Player::BoxCarryController* carrier : carriers_) boxes += carrier->StackedBoxCount() + Count(carrier->LandingBoxes().size());
    for (const Area::ProductBoxArea* lift : lifts_) boxes += Count(lift->ArrivingBoxes().size() + lift->boxes.size());
    for (const Area::ProductArea* machine : machines_) {
        boxes += Count(machine->BoxesJumpingIn().size());
        // A machine may have no car at the moment, and then adds only the boxes jumping in.
        if (machine->carController) boxes += machine->carController->currentPartCount;
    }
    return boxes;
}

// Adds the sold car's parts to the running total, so currentPartCount must still be intact when
// this is called. A null car adds nothing.
void FactoryLedger::CarSold(int, Area::CarController* car)
{
    if (car) boxesSold_ += car->currentPartCount;
}

}  // namespace testing_support
