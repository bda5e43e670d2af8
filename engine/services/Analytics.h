#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/systems/System.h"

namespace engine {

// The analytics service with its in-process provider: design events by name, kept in
// memory and appended as JSON lines to the file set with SetFilePath:
// {"t":<unscaled seconds>,"game":<game seconds>,"time":"14:03:27.512","run":"<run id>","event":"<name>"}. Events sent before Initialize are kept and written when it
// runs, so nothing sent early in the start-up is lost.
// Reach it through Systems::current().get<Analytics>().
class Analytics : public System {
public:
    Order order() const override { return Order::Services; }
    ~Analytics() override;

    // The file in the data folder; empty keeps events in memory only. Missing folders
    // are made. A file that cannot be written is logged once and events stay in memory.
    void SetFilePath(std::string path);
    // Marks every event of this run (the app sets one per process).
    void SetRunId(std::string id) { runId_ = std::move(id); }
    void Initialize();
    bool isInitialized() const { return initialised_; }

    void NewDesignEvent(const std::string& eventName);
    // The design events sent, in order: the latest kDesignEventsKept, so hours of play
    // hold no more than a few minutes do (the file has them all).
    const std::vector<std::string>& designEvents() const { return names_; }
    static constexpr size_t kDesignEventsKept = 1000;

    void Shutdown() override;

private:
    void Write(const std::string& line);
    void Close();

    std::string path_;
    std::string runId_;
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
    bool initialised_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> waiting_;
};

}  // namespace engine
