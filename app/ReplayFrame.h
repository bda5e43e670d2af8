#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

// What the window's loop did to the game beside its input, in the order it did it.
struct LoopAction {
    enum class Kind : unsigned char { FocusStep, Activate, Overview, ShowUpgrades, ShowWorkers, SkipTutorial, ReplayTutorial, Pause };
    Kind kind = Kind::Activate;
    int value = 0;   // the focus step; on (1) or off (0) for Overview and Pause

    bool operator==(const LoopAction&) const = default;
};

// One frame of a recorded session: the step the loop ran it with and everything the
// game took in for it.
struct ReplayFrame {
    double seconds = 0;     // the real time handed to the frame
    float timeScale = 1;    // as the frame began
    int screenWidth = 0, screenHeight = 0;
    float uiScale = 1;
    std::int64_t wallClock = 0;   // whole seconds since 1970, as the game read them this frame
    engine::Vec2 stick{0};
    std::vector<engine::InputEvent> input;   // injected since the last frame's snapshot
    std::vector<LoopAction> actions;         // done before the frame

    bool operator==(const ReplayFrame&) const = default;
};

// What a session starts from.
struct ReplayHeader {
    struct Stored {
        std::string key;
        bool isText = false;
        int number = 0;
        std::string text;
        bool operator==(const Stored&) const = default;
    };
    std::string gameVersion;
    std::string tuningHash;
    std::uint64_t seed = 1;
    std::string scene;
    bool catchUp = false;   // time away was caught up
    std::vector<Stored> save;   // every stored value as the session began

    bool operator==(const ReplayHeader&) const = default;
};

}  // namespace app
