#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/FrameCostHistogram.h"
#include "game/core/GameEntry.h"

namespace engine {
class GameObject;
class Scene;
class SettingsStore;
struct AdInfo;
struct AdReward;
}

namespace app {

// What a headless run did, watched from outside the game as a player's notebook would:
// the game's own events for sales and money, and the save for everything bought, opened
// or done (each stored level or flag that rises is a milestone at its game time). It
// keeps a few thousand samples over the run's game time, however long, for the plot and
// counts frame costs for the percentiles.
class RunRecorder : private General::GameEntry::Listener {
public:
    struct Milestone {
        double time;
        std::string what;
    };
    struct Sample {
        double time;
        long long money;
        int carsSold;
        int areasOpen;
    };
    // What the run holds in memory, once a game minute (less often once a long run has
    // thousands): a run whose counts climb is keeping something it no longer needs.
    // What came in during one game minute: all the money, the part of it paid by
    // rewarded videos, and the cars sold per line.
    struct Minute {
        long long earned = 0;
        long long rewarded = 0;
        std::map<int, int> carsPerLine;
    };
    struct Footprint {
        double time;
        size_t objects;          // scene objects, switched off or not
        size_t activeObjects;
        int liveComponents;
        size_t routines;
        size_t tweens;
        long residentKiB;
    };

    explicit RunRecorder(const engine::SettingsStore& store);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // After each frame, at game time `now`, with what the frame cost in wall seconds.
    void AfterFrame(double now, double frameSeconds);
    // Reads the save once more (after the quit's saves) and closes the record.
    void Finish(double now);

    const std::vector<Milestone>& milestones() const { return milestones_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Footprint>& footprints() const { return footprints_; }
    const std::map<int, int>& carsPerLine() const { return carsPerLine_; }
    // One entry per game minute begun, from the run's start.
    const std::vector<Minute>& minutes() const { return minutes_; }
    long long moneyRewarded() const { return rewarded_; }
    int carsSold() const;
    long long moneyEarned() const { return earned_; }
    long long moneySpent() const { return spent_; }
    long long money() const;
    int areasOpen() const;
    // The frame cost (wall seconds) at fraction `q` of the sorted frames: 0.5 is the median.
    double FrameCostPercentile(double q) const;
    double FrameCostMax() const;
    size_t frameCount() const { return frameCosts_.count(); }

    // A short fingerprint of the economy: every stored value and the cars sold per
    // line. Two runs of the same seed and save give the same one.
    std::string Digest() const;

private:
    using Stored = std::variant<int, std::string>;

    void BoxLeftGrinder(int line) override;
    void CarSold(int line) override;
    void MoneyIn(int amount) override;
    void MoneyOut(int amount) override;
    void TutorialStepDone(int step) override;
    void RewardReceived(const std::string& unit, const engine::AdReward& reward, const engine::AdInfo& info);
    Minute& MinuteNow();
    void ReadSave(double now);
    void TakeFootprint(double now);
    // At the game time of the event that reached it, or the given time.
    void Mark(const std::string& what);
    void Mark(const std::string& what, double time) { milestones_.push_back({time, what}); }

    const engine::SettingsStore& store_;
    General::GameEntry::Listening listening_{*this};   // the game's events, for the recorder's life
    double nextRead_ = 0;
    double sampleInterval_;      // game seconds between two samples, doubled as a long run thins them
    double footprintInterval_;
    std::map<std::string, Stored> seen_;   // the save as last read
    std::map<int, int> carsPerLine_;
    long long earned_ = 0;
    long long spent_ = 0;
    long long rewarded_ = 0;
    bool rewardUnpaid_ = false;   // a rewarded video has just paid out: the next money in is its
    std::vector<Minute> minutes_;
    bool firstBox_ = false;
    int areasSeen_ = 0;
    // The pile areas found so far, as places in the scene's list of objects: a scene keeps
    // every object it made, in order, so each look reads only the objects made since.
    mutable const engine::Scene* areaScene_ = nullptr;
    mutable const engine::GameObject* areaSceneFirst_ = nullptr;
    mutable size_t areaObjectsRead_ = 0;
    mutable std::vector<size_t> pileAreas_;
    std::vector<Milestone> milestones_;
    std::vector<Sample> samples_;
    std::vector<Footprint> footprints_;
    FrameCostHistogram frameCosts_;
};

}  // namespace app
