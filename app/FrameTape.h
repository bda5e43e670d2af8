#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/ReplayFrame.h"
#include "game/core/GameEntry.h"

namespace engine {
class Application;
class SettingsStore;
}  // namespace engine

namespace app {

class ReplayReader;
class ReplayWriter;

// Stands between a loop and its game's frames. Recording, each frame is run as the loop
// asks and written down with the input the frame's snapshot took, its time scale, the
// screen, the wall clock the game read and what the loop did beside. Playing, the loop's
// own step and input are set aside: each frame is run as it was recorded, until the
// recording ends.
class FrameTape {
public:
    using Apply = std::function<void(const LoopAction&)>;
    static constexpr int kDigestMissed = 7;

    static std::unique_ptr<FrameTape> Record(engine::Application& application, std::unique_ptr<ReplayWriter> writer);
    static std::unique_ptr<FrameTape> Play(engine::Application& application, std::unique_ptr<ReplayReader> reader);
    ~FrameTape();
    FrameTape(const FrameTape&) = delete;
    FrameTape& operator=(const FrameTape&) = delete;

    // The session's start as a header: the save as it is now and the run's settings.
    static ReplayHeader HeaderOf(const engine::SettingsStore& store, std::string gameVersion, std::string tuningHash,
                                 std::uint64_t seed, std::string scene, bool catchUp);
    // Fills a store with a recording's save.
    static void Restore(const ReplayHeader& header, engine::SettingsStore& store);

    bool playing() const { return reader_ != nullptr; }
    // One frame: recording, of `seconds`; playing, the next recorded one (false once
    // the recording has ended: no frame ran).
    bool Step(double seconds);
    // Recording: the loop did this, and it goes with the next frame. Playing: ignored
    // (the recorded ones are handed to `apply`).
    void Note(const LoopAction& action);
    // Where a played recording's actions go; by default to the game (DefaultApply).
    void SetApply(Apply apply) { apply_ = std::move(apply); }
    // What a loop action does to the game, with no window to show it in.
    static void DefaultApply(const LoopAction& action);
    // The loop action that does a game's action, so a recording holds it.
    static LoopAction ActionFor(General::GameEntry::Action action);

    // The session has ended on `digest`. Recording: the end is written. Playing: says
    // whether the recorded digest was reached, or where a cut-short recording ended.
    // The exit status: 0, 1 when the recording could not be written, 7 when a replay
    // ended elsewhere than recorded.
    int Close(const std::string& digest);

    ReplayWriter* writer() { return writer_.get(); }
    ReplayReader* reader() { return reader_.get(); }

private:
    explicit FrameTape(engine::Application& application);

    engine::Application& application_;
    std::unique_ptr<ReplayWriter> writer_;
    std::unique_ptr<ReplayReader> reader_;
    ReplayFrame frame_;
    std::vector<LoopAction> noted_;
    Apply apply_ = DefaultApply;
};

}  // namespace app
