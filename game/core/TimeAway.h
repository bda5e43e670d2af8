#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Area {
class CarController;
}

namespace General {

// Runs the factory for the time the player was away, as fast as the machine allows:
// the same code as play, in frames of one physics step (Application's fast-forward),
// with the player standing still (the joystick off) and hired workers at work, while a
// bar shows how far it has got; then a panel says what was made. The save carries the
// wall-clock time of its last write, kept up to date here while playing. Esc skips the
// rest of the catch-up.
class TimeAway : public engine::Component {
public:
    static constexpr const char* kStoredKey = "LastPlayedAt";   // whole seconds since 1970, as text

    // Off for headless runs unless asked for; set by the application at start.
    static inline bool enabled = true;
    // The wall clock in whole seconds since 1970; tests set their own, null reads the system's.
    static inline std::function<std::int64_t()> wallClock;

    double maxSeconds = 3600;   // authored: the longest time away that is simulated
    double minSeconds = 10;     // authored: a shorter absence is not caught up
    double stampSeconds = 1;    // real seconds between two writes of the time while playing

    engine::GameObject* progressPanel = nullptr;   // shown while catching up
    engine::Image* progressBar = nullptr;          // horizontal fill
    engine::Text* progressText = nullptr;
    engine::GameObject* summaryPanel = nullptr;    // shown once caught up
    engine::Text* summaryText = nullptr;
    engine::Button* summaryButton = nullptr;       // closes the summary

    // What the time away made, by the lines' own counts.
    struct Made {
        long long money = 0;             // the sales' value, poured onto the sales floors
        std::map<int, int> carsPerLine;  // completed cars by area number
        int cars() const;
    };

    bool isCatchingUp() const { return catchingUp_; }
    // The time away as found at start (after the cap), and how much of it has run.
    double awaySeconds() const { return away_; }
    double simulatedSeconds() const { return simulated_; }
    const Made& made() const { return made_; }
    // Ends the catch-up now (Esc); what has run so far stays.
    void Skip();
    void CloseSummary();

    // The summary as the panel shows it; a whole time away longer than what ran is named
    // as not counted past the cap.
    static std::string Describe(const Made& made, double simulatedSeconds, double wholeAwaySeconds = 0);
    // "1:00:00", "4:05", "2 days 0:00:05".
    static std::string Clock(double seconds);
    static std::int64_t Now();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void CarCompleted(int areaID, Area::CarController* car);
    void MoneyPoured(int areaID, int price);
    void Finish(const std::string& how);
    void Stamp(std::int64_t seconds);
    std::int64_t PlayedStamp() const;
    void ShowProgress();

    double away_ = 0;
    double wholeAway_ = 0;          // before the cap
    std::int64_t lastStamp_ = 0;    // the last time written
    double simulated_ = 0;
    std::int64_t startStamp_ = 0;   // the save's last write when the catch-up began
    long long frames_ = 0;
    long long frameLimit_ = 0;
    long long shownSeconds_ = -1;   // the simulated time the progress text shows
    double sinceStamp_ = 0;
    bool catchingUp_ = false;
    bool started_ = false;
    Made made_;
};

}  // namespace General
