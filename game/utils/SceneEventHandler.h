#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace PellanUtils {

// The moment of its object's life at which an authored call list runs.
enum class EventState : std::int32_t { Enabled = 0, Created = 1, Started = 2, Frame = 3, Disabled = 4 };

struct CurrentEvents {
    engine::UIEvent _event;   // the calls a designer attached
    EventState _state = EventState::Enabled;
};

// Runs authored call lists when its object is created, enabled, started, every frame
// and when disabled, so a designer can hang calls on those moments without code.
class SceneEventHandler : public engine::Component {
public:
    std::vector<CurrentEvents> _events;

    // Runs, in list order, every entry whose moment is `a`.
    void InvokeEvent(EventState a);

protected:
    void Awake() override { InvokeEvent(EventState::Created); }
    void OnEnable() override { InvokeEvent(EventState::Enabled); }
    void Start() override { InvokeEvent(EventState::Started); }
    void Update() override { InvokeEvent(EventState::Frame); }
    void OnDisable() override { InvokeEvent(EventState::Disabled); }
};

}  // namespace PellanUtils
