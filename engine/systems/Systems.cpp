#include "engine/systems/Systems.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Systems* active = nullptr;
unsigned long lastSerial = 0;
}  // namespace

Systems::Systems() : previous_(active), serial_(++lastSerial) { active = this; }

Systems::~Systems()
{
    Clear();
    active = previous_;
}

Systems& Systems::current()
{
    assert(active && "No engine::Systems: create an engine::Application before asking for a system");
    return *active;
}

bool Systems::exists() { return active != nullptr; }

Scene& Systems::scene() const
{
    assert(scene_ && "No running scene: the application sets it before anything asks");
    return *scene_;
}

void Systems::Insert(std::unique_ptr<System> made)
{
    // After every system of the same or an earlier order: those made first keep going first.
    const System::Order order = made->order();
    auto at = std::find_if(ordered_.begin(), ordered_.end(), [order](const System* s) { return s->order() > order; });
    ordered_.insert(at, made.get());
    made_.push_back(std::move(made));
}

void Systems::Clear()
{
    // A new serial forgets every lookup remembered so far.
    while (!made_.empty()) {
        serial_ = ++lastSerial;
        std::unique_ptr<System> going = std::move(made_.back());
        made_.pop_back();
        std::erase(ordered_, going.get());
        index_.erase(typeid(*going));
        going.reset();
    }
}

}  // namespace engine
