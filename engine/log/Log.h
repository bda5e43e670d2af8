#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// Where log lines go. Sinks are owned by Log and live until removed.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The debug log: plain and error lines, fanned out to every sink that is attached.
// With no sink attached, lines go to the console (errors to stderr).
class Log {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);

    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();
    // Mutes the fallback console output while sinks are attached (tests keep it quiet).
    static void SetConsoleFallback(bool on);

private:
    static void Write(LogLevel level, std::string_view line);
};

class ConsoleLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file, flushed at every line so a crash keeps the log.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool isOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory for tests to assert on.
class CaptureLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    void Write(LogLevel level, std::string_view line) override;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
};

// Attaches a capture sink for the lifetime of the guard.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    CaptureLogSink& sink() { return *sink_; }
    const std::vector<CaptureLogSink::Line>& lines() const { return sink_->lines; }
    bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }

private:
    CaptureLogSink* sink_;
};

}  // namespace engine
