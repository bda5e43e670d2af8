#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace KorvexScripts {

// Shows the measured frame rate in a label, refreshed every `m_refreshTime` seconds of
// real time (a paused game still shows its true rate, not a spike).
class FPSCounter : public engine::Component {
public:
    engine::Text* fpsText = nullptr;
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
    float m_refreshTime = 0.2f;

    // Fixed point with one decimal and always a point, whatever the locale: "59.8".
    static std::string FormatF1(float value);

protected:
    void Update() override;
};

}  // namespace KorvexScripts
