/*
 * Gathers initialisation callbacks in one waiting list and empties it from a delayed routine, so
 * an Initialize made during a start only joins the queue.
 */
#include "engine/services/SocialSdk.h"

#include <algorithm>

#include "engine/services/CallLater.h"

namespace engine {

void SocialSdk::Initialize(InitCallback onInitialised, HideCallback onHide)
{
    if (onHide) onHide_ = std::move(onHide);
    if (onInitialised) waiting_.push_back(std::move(onInitialised));
    if (initialised_) {
        CallLater(0, [this] { Finish(); });
    } else if (!initialising_) {
        initialising_ = true;
        CallLater(std::max(0.0, initialiseSeconds), [this] {
            initialising_ = false;
            initialised_ = !failInitialisation;
            Finish();
        });
    }
}

void SocialSdk::Finish()
{
    std::vector<InitCallback> calls;
    // Swapped out first: a callback may call Initialize and push to waiting_, which could
    // invalidate the loop's iterators. The newcomer waits for a later Finish.
    calls.swap(waiting_);
    for (auto& call : calls) call();
}

void SocialSdk::SceneUnloaded()
{
    initialising_ = false;
    waiting_.clear();
}

void SocialSdk::ActivateApp() { ++activations_; }

void SocialSdk::ReportFocus(bool hasFocus)
{
    if (hasFocus == focused_) return;
    focused_ = hasFocus;
    if (initialised_ && onHide_) onHide_(hasFocus);
}

}  // namespace engine
