#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace General {

// What the app asks of the game beside building its scenes: the switches a run starts
// with and the things a player can do from the window's pause panel. The app reaches the
// game's components through this class alone, so a new switch or pause entry is added
// here and the app needs no new include.
class GameEntry {
public:
    struct RunSwitches {
        bool catchUpTimeAway = true;     // the factory plays the time since the save's last write
        bool quitOnFailedLoad = false;   // a failed load quits with a failure (no one reads its screen)
    };
    // Set once, before the first scene is built.
    static void Configure(const RunSwitches& switches);
    static bool catchesUpTimeAway();
    // The wall clock in whole seconds since 1970 the game reads; empty: the system's. A
    // recording hands the game its frames' clock.
    static void SetWallClock(std::function<std::int64_t()> clock);

    enum class Action { ShowUpgrades, ShowWorkers, SkipTutorial, ReplayTutorial };
    static void Do(Action action);

    struct PauseEntry {
        std::string caption;
        Action action;
    };
    // The pause panel's entries for the game, in order.
    static std::vector<PauseEntry> PauseEntries();
};

}  // namespace General
