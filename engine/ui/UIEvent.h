#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of actions run in order by Invoke: a button's click handlers, a pay spot's
// done actions. Invoke runs a copy of the list, so an action that adds or removes
// actions changes only the next Invoke. An action that throws is logged and the rest
// still run.
class UIEvent {
public:
    using Action = std::function<void()>;

    // The id removes exactly this action later.
    int AddListener(Action action);
    // False when no action has the id (already removed).
    bool RemoveListener(int id);
    void RemoveAllListeners() { actions_.clear(); }
    int listenerCount() const { return int(actions_.size()); }

    void Invoke() const;

private:
    struct Entry {
        int id;
        Action action;
    };
    std::vector<Entry> actions_;
    int nextId_ = 1;
};

}  // namespace engine
