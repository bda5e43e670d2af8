/*
 * Implements the engine's rotation, interpolation and vector helpers on top of glm. Angles cross
 * the interface in degrees and turn into radians only inside. Euler and ToEuler are a pair and
 * must keep the same axis order, while the other functions guard the inputs that would divide by
 * zero or leave a function's domain, except where a unit vector or axis is asked for.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace engine::Math {

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis)); }

Quat Euler(const Vec3& d)
{
    // Quaternion products apply from right to left, so the z turn comes first and the y turn last.
    return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward);
}

static float Wrap360(float degrees)
{
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay in
    // range.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 ToEuler(const Quat& qIn)
{
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = glm::normalize(qIn);
    Mat4 m = glm::mat4_cast(q);
    // m[col][row]; the z axis column is m[2], y column m[1], x column m[0].
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 degrees up or down, y and z turn about the same line and cannot be told
        // apart, so y takes the whole turn and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Forward lies along up, so a different axis stands in; the 0.9 test picks one that is not
    // parallel to f.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.x) < 0.9f ? Right : Forward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t)
{
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign on a negative dot takes the shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float Angle(const Quat& a, const Quat& b)
{
    // The dot is the cosine of half the angle: 0.7071 gives 2 * 45 = 90 degrees. Its absolute
    // value treats q and -q as equal.
    float d = std::fmin(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta)
{
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Magnitude(const Vec2& v) { return glm::length(v); }
float Magnitude(const Vec3& v) { return glm::length(v); }
Vec3 Normalized(const Vec3& v)
{
    float l = glm::length(v);
    return l < 1e-9f ? Vec3(0) : v / l;
}
Vec2 UnitVector(const Vec2& v) { return glm::normalize(v); }
Vec3 UnitVector(const Vec3& v) { return glm::normalize(v); }
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
Vec3 Min(const Vec3& a, const Vec3& b) { return glm::min(a, b); }
Vec3 Max(const Vec3& a, const Vec3& b) { return glm::max(a, b); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return glm::mix(a, b, t); }
bool Approximately(float a, float b)
{
    // The tolerance grows with the larger value, but never falls below 1e-6, so numbers near zero
    // still compare equal.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine::Math
