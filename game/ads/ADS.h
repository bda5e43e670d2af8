#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AdMediation;
}

// Starts the ad SDK with the game's key and, once the SDK reports itself up, shows the
// banner across the bottom of the screen on black.
class ADS : public engine::Component {
public:
    std::string sdkKey;           // authored
    std::string bannerAdUnitId;   // authored

    ~ADS() override;

protected:
    void Start() override;

private:
    void SdkInitialized();

    engine::AdMediation* ads_ = nullptr;   // set while this component hears the service
};
