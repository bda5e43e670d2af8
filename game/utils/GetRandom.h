#pragma once
#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace PellanUtils {

// Random picks from the game's one random source, every outcome equally likely.
class GetRandom {
public:
    GetRandom() = delete;

    // Each component in [-max, +max] of its axis.
    static engine::Vec3 NewRotation(float maxX, float maxY, float maxZ);
    // x, y, z, w each in [0, max] of its own; not normalised.
    static engine::Quat NewQuaternion(float maxX, float maxY, float maxZ, float maxW);
    // Red, green and blue in [0, 1]; alpha 1.
    static engine::Vec4 NewColor();

    // An element at a uniform index; the array or list must not be empty.
    template <class T, size_t N> static const T& FromArray(const std::array<T, N>& array) { return array[Pick(N)]; }
    template <class T> static const T& FromArray(const std::vector<T>& array) { return array[Pick(array.size())]; }
    template <class T> static const T& FromList(const std::vector<T>& list) { return list[Pick(list.size())]; }

private:
    static size_t Pick(size_t count) { return size_t(engine::Random::Index(int(count))); }
};

}  // namespace PellanUtils
