#include "engine/store/SaveLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

SaveLock::SaveLock(const std::string& savePath) : lockPath_(savePath + ".lock")
{
    if (savePath == ":memory:") {
        acquired_ = true;
        return;
    }
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that cannot hold the lock cannot hold the save either: the store then
    // plays in memory only, so there is nothing to share.
    if (fd_ < 0) {
        acquired_ = true;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        acquired_ = true;
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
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
