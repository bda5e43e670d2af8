#include "engine/services/Analytics.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/WallClock.h"
#include "engine/store/JsonValue.h"
#include "engine/time/Time.h"

namespace engine {

Analytics::~Analytics() { Close(); }

void Analytics::SetFilePath(std::string path)
{
    Close();
    path_ = std::move(path);
    writeFailed_ = false;
}

void Analytics::Initialize()
{
    if (initialised_) return;
    initialised_ = true;
    for (const std::string& line : waiting_) Write(line);
    waiting_.clear();
}

void Analytics::NewDesignEvent(const std::string& eventName)
{
    if (names_.size() >= kDesignEventsKept) names_.erase(names_.begin());
    names_.push_back(eventName);
    const JsonValue record = JsonValue::Object({{"t", Time::unscaledTime()}, {"game", Time::timeAsDouble()},
                                                {"time", WallClock::TimeOfDay()}, {"run", runId_}, {"event", eventName}});
    // Names are built by the game from text it holds; a stray byte must not stop the line.
    std::string line = record.Dump();
    if (initialised_) {
        Write(line);
    } else {
        waiting_.push_back(std::move(line));
    }
}

void Analytics::Shutdown() { Close(); }

void Analytics::Write(const std::string& line)
{
    if (path_.empty() || writeFailed_) return;
    if (!file_) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        file_ = std::fopen(path_.c_str(), "a+");
        // A run killed in the middle of a line left it half written: start on a new one.
        if (file_ && std::fseek(file_, -1, SEEK_END) == 0 && std::fgetc(file_) != '\n') std::fputc('\n', file_);
    }
    // Flushed at every line, so a crash keeps what was sent.
    if (!file_ || std::fputs((line + "\n").c_str(), file_) < 0 || std::fflush(file_) != 0) {
        Log::Error("Analytics: cannot write design events to \"" + path_ + "\"; they stay in memory only");
        writeFailed_ = true;
        Close();
    }
}

void Analytics::Close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
