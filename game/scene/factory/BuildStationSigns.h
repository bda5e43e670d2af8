#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

// A floating sign over every station of the built factory: its name and an icon, so a
// player tells a grinder from an output at a glance, and the metal line from the paint
// line by the icon's shape (a box or a barrel), not by colour alone. Signs hang under
// their station, so a closed area's signs appear when it opens. Call it after every
// station is built.
void BuildStationSigns(engine::Scene& scene);

}  // namespace Scenes
