/*
 * Puts one object between a loop and Application::Frame, so that a session can be written to a
 * ReplayWriter or run again from a ReplayReader. Step runs one frame around the shared frame_:
 * recording fills it, runs the frame and hands it to the writer; playing loads it from the reader
 * and sets the engine up from it before the frame runs. The game's wall clock callback reads the
 * same frame_, so it must be filled before the frame starts. HeaderOf and Restore carry the save
 * into and out of a recording, and Close ends the session and turns its outcome into an exit
 * status.
 */
#include "app/FrameTape.h"

#include <chrono>

#include "app/OverviewCamera.h"
#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "engine/store/SavePoint.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ButtonFocus.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"

namespace app {

namespace {
// Whole seconds since the clock's epoch; the cast drops the fraction, so 12.9 s reads as 12.
std::int64_t SystemClock()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameTape::FrameTape(engine::Application& application) : application_(application)
{
    // The input is there from the first frame, to be tapped or fed; the time away reads
    // the frame's wall clock.
    application_.system<engine::Input>();
    // The game reads frame_ at each call, so the time stays the same throughout a frame and is the
    // recorded one when playing. The callback holds `this`, which is why the destructor takes it
    // out.
    General::GameEntry::SetWallClock([this] { return frame_.wallClock; });
}

FrameTape::~FrameTape()
{
    // The clock and the tap both point into this tape and must be gone before its members are.
    General::GameEntry::SetWallClock(nullptr);
    // Looked up with findSystem because the input may no longer be there; the application itself
    // must outlive the tape.
    if (auto* input = application_.findSystem<engine::Input>()) {
        input->SetTap({});
        input->Seal(false);
    }
}

std::unique_ptr<FrameTape> FrameTape::Record(engine::Application& application, std::unique_ptr<ReplayWriter> writer)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<FrameTape> tape(new FrameTape(application));
    tape->writer_ = std::move(writer);
    // Stays valid after the return: moving the unique_ptr hands over ownership and leaves the tape
    // where it is.
    FrameTape* self = tape.get();
    application.system<engine::Input>().SetTap([self](const std::vector<engine::InputEvent>& injected, engine::Vec2 stick) {
        self->frame_.input = injected;
        self->frame_.stick = stick;
    });
    return tape;
}

std::unique_ptr<FrameTape> FrameTape::Play(engine::Application& application, std::unique_ptr<ReplayReader> reader)
{
    std::unique_ptr<FrameTape> tape(new FrameTape(application));
    tape->reader_ = std::move(reader);
    // Stays sealed for the tape's whole life; the input comes from Step's Feed instead, and the
    // destructor unseals it.
    application.system<engine::Input>().Seal(true);
    return tape;
}

ReplayHeader FrameTape::HeaderOf(const engine::SettingsStore& store, std::string gameVersion, std::string tuningHash, std::uint64_t seed,
                                 std::string scene, bool catchUp)
{
    ReplayHeader header{std::move(gameVersion), std::move(tuningHash), seed, std::move(scene), catchUp, {}};
    for (const std::string& key : store.Keys()) {
        ReplayHeader::Stored stored;
        stored.key = key;
        // The kind travels with each value, since Restore picks the setter by it. Whatever is not
        // a string is read as an integer.
        stored.isText = store.KindOf(key) == engine::StoredKind::String;
        if (stored.isText)
            stored.text = store.GetString(key);
        else
            stored.number = store.GetInt(key);
        header.save.push_back(std::move(stored));
    }
    return header;
}

void FrameTape::Restore(const ReplayHeader& header, engine::SettingsStore& store)
{
    // Writes the recording's keys and removes none, so a store that is to equal the recorded save
    // has to start empty.
    for (const auto& stored : header.save) {
        if (stored.isText)
            store.SetString(stored.key, stored.text);
        else
            store.SetInt(stored.key, stored.number);
    }
}

void FrameTape::Note(const LoopAction& action)
{
    // Dropped when playing: that path of Step never empties noted_, so the list would only grow.
    if (writer_) noted_.push_back(action);
}

bool FrameTape::Step(double seconds)
{
    if (reader_) {
        if (!reader_->Next(frame_)) return false;
        // Applied before the scales and the screen are set: in the recording these were read after
        // the loop had acted, so the recorded values must have the last word.
        for (const LoopAction& action : frame_.actions) apply_(action);
        engine::Time::SetTimeScale(frame_.timeScale);
        engine::Screen::SetSize(frame_.screenWidth, frame_.screenHeight);
        engine::Canvas::SetUiScale(frame_.uiScale);
        application_.system<engine::Input>().Feed(frame_.input, frame_.stick);
        // The recorded step, not `seconds`; both sides need equal steps to reach the same digest.
        application_.Frame(frame_.seconds);
        return true;
    }
    // Everything down to the wall clock is read before the frame runs, because playback sets it at
    // that same point. A time scale the game changes during this frame shows up in the next one.
    frame_.seconds = seconds;
    frame_.timeScale = engine::Time::timeScale();
    frame_.screenWidth = engine::Screen::width();
    frame_.screenHeight = engine::Screen::height();
    frame_.uiScale = engine::Canvas::uiScale();
    frame_.wallClock = SystemClock();
    frame_.actions = std::move(noted_);
    // A moved-from vector has no guaranteed content; clearing it keeps this frame's actions out of
    // the next.
    noted_.clear();
    // Emptied so that a frame in which the tap is not called does not repeat the last one's
    // events.
    frame_.input.clear();
    application_.Frame(seconds);   // the input's snapshot fills in what it took
    if (writer_) writer_->Add(frame_);
    return true;
}

int FrameTape::Close(const std::string& digest)
{
    if (writer_) {
        std::string error;
        if (!writer_->Finish(digest, error)) {
            engine::Log::Error(error);
            return 1;
        }
        engine::Log::Info("recorded " + std::to_string(writer_->frames()) + " frames to '" + writer_->path() + "'");
        return 0;
    }
    ReplayFrame rest;
    // Asking for one more frame is how an early stop is told from a finished recording. The frame
    // is never run, and the message leaves it out of its count.
    if (reader_->Next(rest)) {
        const std::string at = "the replay of '" + reader_->path() + "' ended at frame " + std::to_string(reader_->framesRead() - 1);
        // The game quitting by itself went another way; a viewer's stop (a screenshot taken,
        // the window closed, a signal) only leaves the end unchecked.
        if (application_.quitRequested()) {
            engine::Log::Error(at + ", before its recorded end: the game quit of itself and went another way (digest " + digest + ")");
            return kDigestMissed;
        }
        engine::Log::Info(at + ", stopped before its recorded end: its digest is not checked (digest " + digest + " here)");
        return 0;
    }
    // Has to come before the digest is compared: a recording cut short holds none, and
    // recordedDigest() is dereferenced below. Nothing could be checked, so this is no failure.
    if (!reader_->cutShort().empty()) {
        engine::Log::Info(reader_->cutShort() + "; it holds no digest to check against (digest " + digest + ")");
        return 0;
    }
    if (*reader_->recordedDigest() != digest) {
        engine::Log::Error("the replay of '" + reader_->path() + "' ended on digest " + digest + ", not on the recorded " +
                           *reader_->recordedDigest() + ": the game went another way");
        return kDigestMissed;
    }
    engine::Log::Info("the replay of '" + reader_->path() + "' reached the recorded digest " + digest + " after " +
                      std::to_string(reader_->framesRead()) + " frames");
    return 0;
}

LoopAction FrameTape::ActionFor(General::GameEntry::Action action)
{
    using Game = General::GameEntry::Action;
    using Kind = LoopAction::Kind;
    // DefaultApply maps these four kinds back to the game's actions; a new action needs a case in
    // both.
    switch (action) {
    case Game::ShowUpgrades: return {Kind::ShowUpgrades};
    case Game::ShowWorkers: return {Kind::ShowWorkers};
    case Game::SkipTutorial: return {Kind::SkipTutorial};
    case Game::ReplayTutorial: return {Kind::ReplayTutorial};
    }
    return {Kind::Activate};
}

void FrameTape::DefaultApply(const LoopAction& action)
{
    using Kind = LoopAction::Kind;
    // Static, as the default for apply_, so it has no application_ to use and takes the current
    // one.
    auto& application = engine::Application::current();
    switch (action.kind) {
    case Kind::FocusStep: application.system<engine::ButtonFocus>().Step(action.value); break;
    case Kind::Activate: application.system<engine::ButtonFocus>().Activate(); break;
    case Kind::Overview: OverviewCamera::Set(application.scene(), action.value != 0); break;
    case Kind::ShowUpgrades: General::GameEntry::Do(General::GameEntry::Action::ShowUpgrades); break;
    case Kind::ShowWorkers: General::GameEntry::Do(General::GameEntry::Action::ShowWorkers); break;
    case Kind::SkipTutorial: General::GameEntry::Do(General::GameEntry::Action::SkipTutorial); break;
    case Kind::ReplayTutorial: General::GameEntry::Do(General::GameEntry::Action::ReplayTutorial); break;
    case Kind::Pause:
        // Only the start of a pause saves; the value 0, for resuming, does nothing.
        if (action.value) engine::SavePoint::Reach();   // as a pause in the window does
        break;
    }
}

}  // namespace app
