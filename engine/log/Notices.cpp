#include "engine/log/Notices.h"

#include <algorithm>

namespace engine {

void Notices::Post(const std::string& text)
{
    // The same fault found again (a write that keeps failing) is one notice.
    if (std::find(pending_.begin(), pending_.end(), text) == pending_.end()) pending_.push_back(text);
}

void Notices::Acknowledge()
{
    if (!pending_.empty()) pending_.pop_front();
}

}  // namespace engine
