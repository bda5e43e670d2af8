#pragma once
#include <string>

namespace engine {

// Keeps one game at a time on a save: an exclusive lock on "<save>.lock", held for the
// game's life and let go by the system when the process ends in any way (a crash or a
// kill included), so a stale lock never blocks the next start. The file holds the
// holder's process id for the message a second game shows.
//
// A lock file this game may read but not write (left read-only by a run under another
// user) is locked all the same, only without the id. A lock file it cannot open at all
// is never taken for a free save: the lock is refused with a fault naming the file.
class SaveLock {
public:
    explicit SaveLock(const std::string& savePath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // False when another running game holds the save, or the lock cannot be taken.
    bool acquired() const { return acquired_; }
    // Why the lock could not be taken, naming the file and the fix; empty when it was
    // taken or another game holds it.
    const std::string& fault() const { return fault_; }
    // The process id the holder wrote, 0 when unknown.
    int holderPid() const { return holderPid_; }
    const std::string& lockPath() const { return lockPath_; }

private:
    std::string lockPath_;
    int fd_ = -1;
    bool acquired_ = false;
    int holderPid_ = 0;
    std::string fault_;
};

}  // namespace engine
