#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace PellanUtils {

// Small static conveniences shared by the game and the library's templates.
class Cookies {
public:
    Cookies() = delete;

    // Shared state of Yoyo: every caller moves the same value.
    static inline float _returnYoyo = 0;
    static inline bool _reverseYoyo = false;

    // True with a chance of 1 in `chance`; always for chance <= 1.
    static bool QuickChance(int chance);
    // The first active object tagged `word`, else the one named `word`, else nothing.
    static engine::GameObject* QuickFind(const std::string& word);
    // Adds 1 to the stored integer under `prefName`.
    static void LevelUp(const std::string& prefName);
    // Writes the stored settings to disk, then loads the scene `sceneName` at the end of
    // this frame ("0" reloads the running scene). False when no such scene is known.
    static bool QuickScene(const std::string& sceneName);
    // One step of a triangle wave between `min` and `max` at `speed` per second.
    static float Yoyo(float min, float max, float speed);
};

}  // namespace PellanUtils
