/*
 * Checks that a vibration request reaches the haptics system only while the stored "Haptic"
 * preference is the integer 1.
 */
#include "game/core/GameSettings.h"

#include <vector>

#include "engine/loop/Application.h"
#include "engine/store/Prefs.h"
#include "tests/support/GameFixture.h"

namespace {

class GameSettingsTest : public testing_support::GameFixture {};

TEST_F(GameSettingsTest, ItVibratesOnlyWhileHapticIsStoredAsOne)
{
    struct Case {
        int stored;   // -1: no key; -2: text
        bool vibrates;
    };
    auto& haptics = app.system<engine::Haptics>();
    // Played patterns pile up over the loop, so the count rises only with the last case. That case
    // also leaves the key at 1, which lets the Success request after the loop through.
    size_t expected = 0;
    for (Case c : {Case{-1, false}, Case{0, false}, Case{2, false}, Case{-2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::DeleteKey("Haptic");
        if (c.stored == -2) engine::Prefs::SetString("Haptic", "1");
        if (c.stored >= 0) engine::Prefs::SetInt("Haptic", c.stored);
        General::GameSettings::Vibrate(engine::HapticPattern::MediumImpact);
        if (c.vibrates) ++expected;
        EXPECT_EQ(haptics.played().size(), expected);
    }
    General::GameSettings::Vibrate(engine::HapticPattern::Success);
    EXPECT_EQ(haptics.played(), (std::vector<engine::HapticPattern>{engine::HapticPattern::MediumImpact, engine::HapticPattern::Success}));
}

}  // namespace
