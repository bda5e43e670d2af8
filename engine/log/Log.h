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

// Lines on the terminal, errors to stderr, each after `prefix` (the program's name).
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(std::string prefix = "") : prefix_(std::move(prefix)) {}
    void Write(LogLevel level, std::string_view line) override;

private:
    std::string prefix_;
};

// Appends lines to a file, each after the time of day, flushed at every line so a crash
// keeps the log. A file that grows past `maxBytes` is rotated: it becomes path.1 (the
// one before that path.2, older ones go) and a new file starts.
class FileLogSink : public LogSink {
public:
    static constexpr long kDefaultMaxBytes = 1 << 20;
    explicit FileLogSink(const std::string& path, long maxBytes = kDefaultMaxBytes);
    ~FileLogSink() override;
    bool isOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    void Rotate();

    std::string path_;
    long maxBytes_;
    long size_ = 0;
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
