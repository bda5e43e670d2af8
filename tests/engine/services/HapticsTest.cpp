/*
 * Checks that the haptics service lists the patterns it was asked to play in call order, with a
 * repeated MediumImpact kept as an entry of its own.
 */
#include "engine/services/Haptics.h"

#include "tests/support/SceneFixture.h"

namespace {

using engine::HapticPattern;

class HapticsTest : public testing_support::SceneFixture {};

TEST_F(HapticsTest, PatternsAreRecordedInOrder)
{
    auto& haptics = app.system<engine::Haptics>();
    for (auto p : {HapticPattern::MediumImpact, HapticPattern::Success, HapticPattern::MediumImpact}) haptics.Play(p);
    EXPECT_EQ(haptics.played(),
              (std::vector{HapticPattern::MediumImpact, HapticPattern::Success, HapticPattern::MediumImpact}));
}

}  // namespace
