/*
 * Keeps actions in the order they were added, each under an id from a counter that only counts up,
 * so a removed id is not handed out again.
 */
#include "engine/ui/UIEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

int UIEvent::AddListener(Action action)
{
    int id = nextId_++;
    actions_.push_back({id, std::move(action)});
    return id;
}

bool UIEvent::RemoveListener(int id)
{
    auto it = std::find_if(actions_.begin(), actions_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == actions_.end()) return false;
    actions_.erase(it);
    return true;
}

void UIEvent::Invoke() const
{
    // An action removed by an earlier one during this run still gets its turn.
    const std::vector<Entry> snapshot = actions_;
    for (const Entry& e : snapshot) {
        // Calling an empty std::function would throw and be logged as a failure.
        if (!e.action) continue;
        try {
            e.action();
        } catch (const std::exception& ex) {
            Log::Error(std::string("An interface action failed: ") + ex.what());
        } catch (...) {
            Log::Error("An interface action failed with an unknown error");
        }
    }
}

}  // namespace engine
