/*
 * Creates the clips first and fills them afterwards: the constructor adds every map entry before
 * its thread starts, so the thread writes through clip pointers and leaves the map itself alone.
 * Get returns a listed entry at once, ready or not, and builds an unlisted name on the calling
 * thread.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>

#include "engine/audio/SoundSynth.h"

namespace engine {

SoundBank::SoundBank(int rate) : rate_(rate)
{
    // The maker gets its own list of what to fill, so the map may grow meanwhile.
    std::vector<std::pair<std::string, Clip*>> work;
    for (const std::string& name : SoundSynth::Names()) work.emplace_back(name, clips_.emplace(name, std::make_unique<Clip>()).first->second.get());
    std::stable_partition(work.begin(), work.end(), [](const auto& w) { return !SoundSynth::TakesLong(w.first); });
    maker_ = std::jthread([work = std::move(work), rate](std::stop_token stop) {
        for (const auto& [name, clip] : work) {
            if (stop.stop_requested()) return;
            clip->samples = SoundSynth::Make(name, rate, stop);
            // Release order publishes the samples stored above: a reader that sees true through an
            // acquire load also sees the finished vector.
            clip->ready.store(true, std::memory_order_release);
        }
    });
}

SoundBank::~SoundBank()
{
    maker_.request_stop();
    if (maker_.joinable()) maker_.join();
}

const SoundBank::Clip& SoundBank::Get(const std::string& name)
{
    auto it = clips_.find(name);
    if (it != clips_.end()) return *it->second;
    Clip& clip = *clips_.emplace(name, std::make_unique<Clip>()).first->second;
    clip.samples = SoundSynth::Make(name, rate_);
    clip.ready.store(true, std::memory_order_release);
    return clip;
}

}  // namespace engine
