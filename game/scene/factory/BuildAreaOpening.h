#pragma once
#include "engine/math/Math.h"
#include "game/scene/assets/AreaAssets.h"
#include "game/scene/assets/LayoutAssets.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class Animator;
class GameObject;
class Scene;
}  // namespace engine
namespace General {
class AreaOpenClose;
}

namespace Scenes {

struct SalesParts;

// The wall between the two halls, the door in it and the barrier that stops the player
// in the doorway until the door's opener is bought; behind it everything of the second
// hall (the door's area and the openers of the others) under one object, switched on
// with the door. The wall runs across the whole `floor`.
struct HallParts {
    engine::Animator* door = nullptr;       // integer "State": 1 lifts the door
    engine::GameObject* barrier = nullptr;  // switched off when the door opens
    engine::GameObject* inside = nullptr;   // the second hall's contents, off until then
};
HallParts BuildHallWall(engine::Scene& scene, const HallLayout& hall, const FloorSpan& floor);

// Makes `contents` (everything of one area) part of the factory the way `opening` says:
// on at once; switched on by a car-count opener that shows it through its camera (with
// a counter of cars still needed above the line); or sold by an area opener whose pay
// spot stands on the line's walkway (or, for the hall's opener, before the door, which
// it opens with the whole second hall). Every area also gets its sales desk, bought through an opener inside
// `contents` whose number is 200 + the area.
void BuildAreaOpening(engine::Scene& scene, const AreaOpening& opening, const LineSpot& line, engine::GameObject& contents, const SalesParts& sales,
                      const HallAssets& hallOpener, const HallLayout& hall, const HallParts& hallParts);

// The opener number of an area's sales desk.
constexpr int DeskOpenerID(int areaID) { return 200 + areaID; }

}  // namespace Scenes
