/*
 * Answers whether sound and vibration are on by reading the stored flags afresh on each call, with
 * no cached copy to go stale.
 */
#include "game/core/GameSettings.h"

#include "engine/loop/Application.h"
#include "game/core/StoredValues.h"

namespace General {

namespace {
bool IsOne(const char* key)
{
    // Starting from 0 makes a value that is not filled in count as off.
    int value = 0;
    Data::StoredValues::ReadInt(key, value);
    return value == 1;
}
}  // namespace

bool GameSettings::IsSoundOn() { return IsOne(kSound); }
bool GameSettings::IsHapticOn() { return IsOne(kHaptic); }

void GameSettings::Vibrate(engine::HapticPattern pattern)
{
    if (IsHapticOn()) engine::Application::current().system<engine::Haptics>().Play(pattern);
}

}  // namespace General
