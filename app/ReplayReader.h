#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/ReplayFrame.h"

namespace app {

// Reads a recording frame by frame. Opening checks that this game can play it (the
// format, the game's version and the tuning must match the ones it was made with); a
// file cut short, or damaged past some point, plays up to its last whole chunk and
// says where it ended.
class ReplayReader {
public:
    struct Expected {
        std::string gameVersion;
        std::string tuningHash;
    };

    // Null, with a message naming the file and what does not match, when it cannot be played.
    static std::unique_ptr<ReplayReader> Open(const std::string& path, const Expected& expected, std::string& error);

    const ReplayHeader& header() const { return header_; }
    // The next frame; false at the end of what is whole.
    bool Next(ReplayFrame& frame);

    long long framesRead() const { return framesRead_; }
    double secondsRead() const { return secondsRead_; }   // the real time of the frames read
    // Known once Next has said false: the digest the session ended with (none when the
    // recording is cut short), and where and why a cut-short one ended.
    const std::optional<std::string>& recordedDigest() const { return digest_; }
    const std::string& cutShort() const { return cutShort_; }
    const std::string& path() const { return path_; }

private:
    ReplayReader() = default;
    bool NextChunk();
    void EndAt(const std::string& why);

    std::string path_;
    std::string bytes_;
    size_t at_ = 0;                 // the next block
    size_t chunkStart_ = 0, chunkEnd_ = 0;
    size_t chunkAt_ = 0;
    std::uint64_t chunkFrames_ = 0;
    ReplayHeader header_;
    ReplayFrame previous_;
    long long framesRead_ = 0;
    double secondsRead_ = 0;
    bool ended_ = false;
    std::optional<std::string> digest_;
    std::string cutShort_;
};

}  // namespace app
