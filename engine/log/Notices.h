#pragma once
#include <deque>
#include <string>

namespace engine {

// What the player must be told and must acknowledge, not only find in the log: a save
// that will not be kept, progress that cannot be written. The part that finds it posts
// the notice (and logs it as before); a windowed run shows the oldest one over the game
// until the player closes it. Headless, nobody reads them: the log holds the same.
class Notices {
public:
    Notices() = delete;

    static void Post(const std::string& text);
    static bool HasPending() { return !pending_.empty(); }
    static const std::string& Oldest() { return pending_.front(); }
    // The player closed the oldest notice.
    static void Acknowledge();
    static void Clear() { pending_.clear(); }

private:
    static inline std::deque<std::string> pending_;
};

}  // namespace engine
