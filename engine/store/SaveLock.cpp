#include "engine/store/SaveLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

SaveLock::SaveLock(const std::string& savePath) : lockPath_(savePath + ".lock")
{
    if (savePath == ":memory:") {
        acquired_ = true;
        return;
    }
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd_ >= 0;
    if (!writable) {
        struct stat there {};
        if (::lstat(lockPath_.c_str(), &there) != 0) {
            // No lock file, and none can be made: a folder that cannot hold the lock
            // cannot hold the save either, so the store plays in memory only and there
            // is nothing to share.
            acquired_ = true;
            return;
        }
        // A lock needs no write access: a lock file this game may only read still guards
        // the save against every other game that opens it.
        fd_ = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fault_ = "the save's lock file '" + lockPath_ + "' cannot be opened (" + std::strerror(errno) +
                     "): make it a plain file this user may read and write, or remove it while no game runs";
            return;
        }
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        acquired_ = true;
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (writable && ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
            // The id is only for the message; the lock itself is what counts.
        }
        return;
    }
    if (errno != EWOULDBLOCK) {   // a file system without locks: nothing to guard with
        acquired_ = true;
        return;
    }
    char text[32] = {};
    if (::pread(fd_, text, sizeof text - 1, 0) > 0) holderPid_ = std::atoi(text);
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock()
{
    // The file stays: removing it would race a game that is opening it right now.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
