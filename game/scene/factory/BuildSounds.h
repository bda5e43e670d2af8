#pragma once

namespace engine {
class Scene;
}
namespace General {
class SoundManager;
}

namespace Scenes {

// The sound manager with a source for every kind of sound the game asks for (each with
// its level in the mix and its cap of voices at once) and the two loops under them: the
// music and the factory ambience, on their own volumes.
General::SoundManager& BuildSounds(engine::Scene& scene);

}  // namespace Scenes
