#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}
namespace Area {
class BoxController;
class CarController;
}

namespace General {

// What the app asks of the game: where its authored files are and the scenes made from
// them, the switches a run starts with, the things a player can do from the window's
// pause panel and what a run's record hears of the game. The app reaches the game's
// components through this class alone, so a new switch, pause entry or event is added
// here and the app needs no new include.
class GameEntry {
public:
    // The factory: the one scene whose progress is the player's save.
    static std::string FactoryScene();
    // The authored files of the game at `executable`: "assets" beside it (an unpacked
    // folder), else the installed share/scrapworks/assets beside its bin folder, else the
    // source tree it was built from.
    static std::string FindAssetDir(const std::string& executable);
    // Where an installed game at `executable` keeps its authored files.
    static std::string InstalledAssetDir(const std::string& executable);
    // Reads the files in `assetDir` once to check them (throws engine::JsonError naming the
    // file and the field), then registers the game's scenes with the scene catalog.
    static void RegisterScenes(const std::string& assetDir);
    // The models the game's scenes draw, to be read before the first is built.
    static const std::vector<std::string>& ModelNames();
    // Builds the loading screen into `scene`; it goes on to `sceneName` once it starts.
    static void BuildLoadingScreen(engine::Scene& scene, const std::string& sceneName);
    // The hall, the yard and what stands in them: the floor around the stations.
    static bool IsScenery(const engine::GameObject& object);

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
    // The stored key that holds the wall-clock time of the save's last write.
    static std::string WallClockKey();

    enum class Action { ShowUpgrades, ShowWorkers, SkipTutorial, ReplayTutorial };
    static void Do(Action action);

    struct PauseEntry {
        std::string caption;
        Action action;
    };
    // The pause panel's entries for the game, in order.
    static std::vector<PauseEntry> PauseEntries();

    // What happens in the factory, as a run's record hears it.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void BoxLeftGrinder(int line) = 0;
        virtual void CarSold(int line) = 0;
        virtual void MoneyIn(int amount) = 0;
        virtual void MoneyOut(int amount) = 0;
        virtual void TutorialStepDone(int step) = 0;
    };
    // Hears the game's events for `listener` for as long as it lives; the listener hears
    // each after those that listened before it was made.
    class Listening {
    public:
        explicit Listening(Listener& listener);
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        void BoxLeftGrinder(int line, Area::BoxController*);
        void CarSold(int line, Area::CarController*);
        void MoneyIn(int amount);
        void MoneyOut(int amount);
        void TutorialStepDone(int step);

        Listener& listener_;
    };
};

}  // namespace General
