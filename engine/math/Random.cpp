#include "engine/math/Random.h"

#include <cassert>

namespace engine {

std::mt19937_64& Random::Engine()
{
    static std::mt19937_64 engine(20261223);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

// Hand-rolled mappings rather than std distributions, whose results differ between
// standard libraries: a seed must replay the same game everywhere.
int Random::RangeInclusive(int min, int max)
{
    if (max < min) std::swap(min, max);
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min)) + 1;
    return int(std::int64_t(min) + std::int64_t(Engine()() % span));
}

float Random::Value() { return float(double(Engine()() >> 11) / double((1ull << 53) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Index(int count)
{
    assert(count > 0 && "Random::Index of an empty list: check the list before picking");
    return RangeInclusive(0, count - 1);
}

}  // namespace engine
