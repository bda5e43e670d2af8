#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/core/TimeAway.h"
#include "tests/support/HeadlessPlay.h"
#include "tests/support/LateGameSave.h"
#include "tests/support/StoreFiles.h"

using testing_support::PlayResult;

namespace {

constexpr double kAway = 600;   // ten game minutes: each line sells 2 to 7 cars in them

std::string LateSave(const testing_support::TempFolder& folder, const std::string& name, const std::string& lastPlayedAt)
{
    const std::string path = folder.File(name);
    engine::SettingsStore store(path);
    testing_support::StoreLateGame(store);
    // HeadlessPlay's clock reads 1'800'000'000.
    if (!lastPlayedAt.empty()) store.SetString(General::TimeAway::kStoredKey, lastPlayedAt);
    store.Close();
    return path;
}

int Cars(const PlayResult& run)
{
    int cars = 0;
    for (const auto& [line, count] : run.carsPerLine) cars += count;
    return cars;
}

}  // namespace

// The late game left alone for ten minutes makes what the same ten minutes played with
// nobody at the joystick make, though the catch-up runs them in frames of one physics
// step (a third as many). The two are not the same game to the digest: a wait ends at the
// first frame past it, so the factory's many small waits fall a little differently and
// the piles and the crowd go their own way from there. Over seeds 1-6, a played ten
// minutes sold 17-20 cars and a caught-up ten minutes 15-20, and the played hour 114-122
// cars against 115-125 caught up (money within 3 % on average); hence a third of the
// cars and of the money here, and every line that sells when played sells when caught up.
TEST(TimeAwayCatchUp, TenMinutesAwayInTheLateGameMakeWhatTenMinutesPlayedMake)
{
    testing_support::TempFolder folder;
    const bool enabled = General::TimeAway::enabled;
    General::TimeAway::enabled = true;
    const PlayResult played = testing_support::PlayHeadless(LateSave(folder, "played.db", ""), kAway, 1);
    // A moment of play after the catch-up, which the caught-up frames do not count against.
    const PlayResult away = testing_support::PlayHeadless(LateSave(folder, "away.db", std::to_string(1'800'000'000 - std::int64_t(kAway))), 0.01, 1);
    General::TimeAway::enabled = enabled;

    EXPECT_NEAR(played.gameSeconds, kAway, 0.01);
    EXPECT_NEAR(away.gameSeconds, kAway, 0.05);
    EXPECT_EQ(played.frames, 90'000);
    EXPECT_NEAR(away.frames, 30'000, 3) << "a catch-up frame is one physics step";

    ASSERT_GE(Cars(played), 10) << "the comparison needs a factory at work";
    EXPECT_NEAR(Cars(away), Cars(played), Cars(played) / 3.0);
    EXPECT_NEAR(double(away.earned), double(played.earned), double(played.earned) / 3.0);
    for (const auto& [line, cars] : played.carsPerLine) {
        if (cars > 0) EXPECT_GT(away.carsPerLine.count(line) ? away.carsPerLine.at(line) : 0, 0) << "line " << line;
    }
}
