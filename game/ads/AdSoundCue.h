#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AdMediation;
struct AdInfo;
}  // namespace engine

// A short cue as any full-screen ad comes up and another as it goes, rewarded or not,
// so the player hears the game hand over to the ad and take back.
class AdSoundCue : public engine::Component {
public:
    ~AdSoundCue() override;

protected:
    void Start() override;

private:
    void AdShown(const std::string& unit, const engine::AdInfo& info);
    void AdGone(const std::string& unit, const engine::AdInfo& info);

    engine::AdMediation* ads_ = nullptr;   // set while this component hears the service's callbacks
};
