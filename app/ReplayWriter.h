#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "app/ReplayFrame.h"

namespace app {

// Writes a recording as the session goes: the header at once, then the frames in
// chunks handed to the system about once a second of wall time, so a game that
// crashes leaves a recording of all but its last second.
class ReplayWriter {
public:
    // Null, with the reason, when the file cannot be made.
    static std::unique_ptr<ReplayWriter> Create(const std::string& path, const ReplayHeader& header, std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Add(const ReplayFrame& frame);
    // Writes what is waiting and the end with the session's digest; false, with the
    // reason, when the file could not take it all.
    bool Finish(const std::string& digest, std::string& error);

    const std::string& path() const { return path_; }
    long long frames() const { return frames_; }
    // The first write that failed ("" while all went well).
    const std::string& fault() const { return fault_; }

private:
    ReplayWriter(std::FILE* file, std::string path);
    void WriteChunk();
    void Write(const std::string& bytes);

    std::FILE* file_;
    std::string path_;
    std::string chunk_;
    int chunkFrames_ = 0;
    double lastWrite_;
    ReplayFrame previous_;
    long long frames_ = 0;
    std::string fault_;
};

}  // namespace app
