/*
 * Counts frames against unscaled time and turns them into a rate once m_refreshTime has passed, so
 * the label shows an average over that window.
 */
#include "game/ui/FPSCounter.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace KorvexScripts {

std::string FPSCounter::FormatF1(float value)
{
    if (!std::isfinite(value)) return "0.0";
    // Rounding in tenths before splitting lets a carry reach the whole part: 59.96 becomes 600
    // tenths and prints as 60.0.
    const long long tenths = std::llround(double(value) * 10.0);
    const long long whole = std::llabs(tenths) / 10;
    return (tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(std::llabs(tenths) % 10);
}

void FPSCounter::Update()
{
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += engine::Time::unscaledDeltaTime();
        ++m_frameCounter;
    } else {
        // The frame that closes the window adds neither its count nor its time, so the two stay
        // matched: 12 frames over 0.2 s give 60.
        if (m_timeCounter > 0) m_lastFramerate = float(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    if (fpsText) fpsText->text = FormatF1(m_lastFramerate);
}

}  // namespace KorvexScripts
