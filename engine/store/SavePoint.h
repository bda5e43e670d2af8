#pragma once
#include "engine/events/Event.h"

namespace engine {

// A moment at which progress held in memory must reach the save at once: the window
// losing focus, the game pausing, a stop signal. Components that keep progress in
// their own fields subscribe to onReached and write it to the stored settings; the
// store then writes everything in one batch.
class SavePoint {
public:
    SavePoint() = delete;

    static inline Event<> onReached;
    static void Reach();
};

}  // namespace engine
