/*
 * Builds random rotations, quaternions and colours, drawing each random component separately from
 * the engine's random source.
 */
#include "game/utils/GetRandom.h"

namespace PellanUtils {

engine::Vec3 GetRandom::NewRotation(float maxX, float maxY, float maxZ)
{
    // A maxX of 30 gives an x from -30 to 30.
    float x = engine::Random::Range(-maxX, maxX);
    float y = engine::Random::Range(-maxY, maxY);
    float z = engine::Random::Range(-maxZ, maxZ);
    return {x, y, z};
}

engine::Quat GetRandom::NewQuaternion(float maxX, float maxY, float maxZ, float maxW)
{
    engine::Quat q;
    // The ranges start at 0, so positive limits never give a negative component.
    q.x = engine::Random::Range(0, maxX);
    q.y = engine::Random::Range(0, maxY);
    q.z = engine::Random::Range(0, maxZ);
    q.w = engine::Random::Range(0, maxW);
    return q;
}

engine::Vec4 GetRandom::NewColor()
{
    float r = engine::Random::Value();
    float g = engine::Random::Value();
    float b = engine::Random::Value();
    return {r, g, b, 1};
}

}  // namespace PellanUtils
