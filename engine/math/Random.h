#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random source. Seeded once at start (--seed), so a headless run
// with the same seed plays the same game.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform integer in [min, max], both ends included.
    static int RangeInclusive(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform index in [0, count), for picking a list element; count must be > 0.
    static int Index(int count);
    // Uniform float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
