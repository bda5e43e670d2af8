#pragma once
#include <string>

namespace engine {

// Keeps one game at a time on a save: an exclusive lock on "<save>.lock", held for the
// game's life and let go by the system when the process ends in any way (a crash or a
// kill included), so a stale lock never blocks the next start. The file holds the
// holder's process id for the message a second game shows.
class SaveLock {
public:
    explicit SaveLock(const std::string& savePath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // False when another running game holds the save.
    bool acquired() const { return acquired_; }
    // The process id the holder wrote, 0 when unknown.
    int holderPid() const { return holderPid_; }
    const std::string& lockPath() const { return lockPath_; }

private:
    std::string lockPath_;
    int fd_ = -1;
    bool acquired_ = false;
    int holderPid_ = 0;
};

}  // namespace engine
