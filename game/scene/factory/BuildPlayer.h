#pragma once
#include "engine/math/Math.h"
#include "game/scene/kit/CarriedStack.h"

namespace engine {
class Scene;
}
namespace Player {
class BoxCarryController;
class MagnetController;
class PlayerController;
}  // namespace Player

namespace Scenes {

// The layer of the player's body: the hall's outer walls meet it and nothing else.
constexpr int kPlayerLayer = 9;

// The tutorial steps the player's tools complete; -1 leaves a step without a completer.
struct PlayerSteps {
    int magnetFull = -1;      // the magnet filled at the metal pile
    int paintPileFull = -1;   // the magnet filled at the paint pile
    int boxes = -1;           // two boxes carried
    int barrels = -1;         // two paint barrels carried
    int delivery = -1;        // a stack handed to a box lift
};

struct PlayerParts {
    Player::PlayerController* player = nullptr;
    Player::MagnetController* magnet = nullptr;
    Player::BoxCarryController* boxCarrier = nullptr;
    Player::BoxCarryController* barrelCarrier = nullptr;
};

// The player's figure at `at`, tagged "Player": an upright rigid body on kPlayerLayer
// that walls and machines stop, the magnet (put away), the box and barrel carriers (switched off),
// the two "full" labels and the animator with "State" and "Blend", its stacks held as
// `stack` says. Call it inside the
// scene's build; it steers by the scene's floating joystick.
PlayerParts BuildPlayer(engine::Scene& scene, const engine::Vec3& at, const PlayerSteps& steps = {}, const CarriedStack& stack = {});

}  // namespace Scenes
