/*
 * Passes each log line to the attached sinks in the order they were added, or to a temporary
 * console sink when there are none. One process-wide list owns the sinks, so removing a sink
 * destroys it and the pointer AddSink returned must not be used afterwards. The file sink counts
 * the bytes it writes to decide when to rotate, and LogCapture keeps a memory sink attached from
 * its constructor to its destructor.
 */
#include "engine/log/Log.h"

#include "engine/log/WallClock.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::vector<std::unique_ptr<LogSink>>& Sinks()
{
    static std::vector<std::unique_ptr<LogSink>> sinks;
    return sinks;
}
bool consoleFallback = true;
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line)
{
    auto& sinks = Sinks();
    if (sinks.empty()) {
        if (consoleFallback) ConsoleLogSink().Write(level, line);
        return;
    }
    for (auto& sink : sinks) sink->Write(level, line);
}

LogSink* Log::AddSink(std::unique_ptr<LogSink> sink)
{
    Sinks().push_back(std::move(sink));
    // The pointer stays valid as the list grows: only the unique_ptrs move, not the sinks.
    return Sinks().back().get();
}

void Log::RemoveSink(LogSink* sink)
{
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& s) { return s.get() == sink; }), sinks.end());
}

void Log::RemoveAllSinks() { Sinks().clear(); }
void Log::SetConsoleFallback(bool on) { consoleFallback = on; }

void ConsoleLogSink::Write(LogLevel level, std::string_view line)
{
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(out, "%s%s%.*s\n", prefix_.c_str(), level == LogLevel::Error ? "error: " : "", int(line.size()), line.data());
    std::fflush(out);
}

FileLogSink::FileLogSink(const std::string& path, long maxBytes) : path_(path), maxBytes_(maxBytes)
{
    file_ = std::fopen(path_.c_str(), "a");
    if (file_) size_ = std::ftell(file_);
    if (file_ && size_ >= maxBytes_) Rotate();
}

FileLogSink::~FileLogSink()
{
    if (file_) std::fclose(file_);
}

// Needs an open file_. The older backup moves first, or renaming the current file to .1 would
// replace it. If reopening fails, file_ is null and later writes do nothing.
void FileLogSink::Rotate()
{
    std::fclose(file_);
    std::rename((path_ + ".1").c_str(), (path_ + ".2").c_str());
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    file_ = std::fopen(path_.c_str(), "a");
    size_ = 0;
}

void FileLogSink::Write(LogLevel level, std::string_view line)
{
    if (!file_) return;
    const int written = std::fprintf(file_, "%s %s%.*s\n", WallClock::DateAndTime().c_str(), level == LogLevel::Error ? "error: " : "",
                                     int(line.size()), line.data());
    std::fflush(file_);
    if (written > 0) size_ += written;
    // Checked after the write, so no line is split between files: with a limit of 100, 90 bytes
    // plus a 30-byte line reach 120, then rotate.
    if (size_ >= maxBytes_) Rotate();
}

void CaptureLogSink::Write(LogLevel level, std::string_view line) { lines.push_back({level, std::string(line)}); }

bool CaptureLogSink::Contains(std::string_view fragment) const
{
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

int CaptureLogSink::Count(LogLevel level) const
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
}

LogCapture::LogCapture()
    : sink_(static_cast<CaptureLogSink*>(Log::AddSink(std::make_unique<CaptureLogSink>())))
{
}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
