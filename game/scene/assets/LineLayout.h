#pragma once
#include "engine/math/Math.h"
#include "game/scene/assets/LineShapes.h"

namespace Scenes {

// Where each part of one production area stands, in metres. The line's own parts and the
// sell area are measured from the line's origin; the rest from the part they belong to,
// so moving a machine takes its station along. The values here are the factory's first
// arrangement, for a line a test builds by hand; the game's is assets/factory.json.
struct LineLayout {
    engine::Vec3 pile{-7, 0, 0};
    engine::Vec3 grinder{0, 0, 0};
    engine::Vec3 output{4.5f, 0, 0};
    engine::Vec3 lift{9.5f, 0, 0};
    engine::Vec3 machine{14.5f, 0, 0};
    engine::Vec3 grinderStation{0, 0, 3.9f};   // from the grinder, on the walkway
    engine::Vec3 liftStation{0, 0, 3.9f};      // from the lift
    engine::Vec3 carStation{-1.5f, 0, 3.9f};   // from the machine: the money area lies past it
    engine::Vec3 opener{-3, 0, 3.4f};          // the pay spot of an area that is bought
    engine::Vec3 junkWorker{-7, 0, -2.6f};     // where a hired junk carrier starts
    engine::Vec3 boxWorker{7, 0, -2.6f};       // where a hired box carrier waits
    engine::Vec3 sellArea{20.5f, 0, 5};
    engine::Vec3 moneyArea{-4, 0, 0};          // from the sell area
    engine::Vec3 customers{0, 0, 3};           // the queue, from the sell area
    engine::Vec3 desk{2.6f, 0, 0};             // from the sell area
    engine::Vec3 deskOpener{2.3f, 0, 0};       // the desk's pay spot, from the desk
    // Opposite corners of the floor the hired workers walk on, round the pile, the
    // grinder, the output, the lift and their own spots.
    engine::Vec3 workFloorFrom{-11, 0, -4.5f};
    engine::Vec3 workFloorTo{12, 0, 3.5f};
    // Inside the parts: the same on every line.
    LineShapes shapes;
};

}  // namespace Scenes
