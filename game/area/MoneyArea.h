#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorCompleter;
}

namespace Area {

// The floor where a sale's bills land, stacked in a fixed grid. The player walking in
// claims every bill lying there at once; none while a sale is still pouring.
class MoneyArea : public engine::Component {
public:
    int areaID = 0;
    engine::Transform* moneyStartPos = nullptr;   // corner of the grid
    int xCount = 0;                               // columns, 1/1.9 apart
    int yCount = 0;                               // layers, 1/3.8 apart
    int zCount = 0;                               // rows, 1 apart
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;   // completed at the first collection
    std::vector<engine::Vec3> positions;          // grid slots in the world, bottom layer first
    std::vector<engine::GameObject*> moneys;      // bills lying here, in pouring order
    General::DataContainer* dataContainer = nullptr;
    bool isPouring = false;                       // set by the sell area while a sale pours
    bool isGiving = false;

    // One bill worth `worth` from the pool jumps from `startPos` to the next free slot
    // (slot 0 once the grid is full). A pile of two bills a slot takes each further bill
    // into its top bill instead: the same money, and an idle factory whose bills nobody
    // collects keeps a bounded number of them.
    void PourMoney(const engine::Transform& startPos, int worth = 5);
    // Sends every lying bill to the player; ignored entirely while pouring.
    void GiveMoneysToPlayer(engine::Transform& playerPos);

    // The grid for a corner and counts: layer outermost, row innermost.
    static std::vector<engine::Vec3> GridSlots(const engine::Vec3& corner, int xCount, int yCount, int zCount);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Area
