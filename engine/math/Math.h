#pragma once
// The engine's math vocabulary: glm vectors and quaternions with the conventions the
// game uses — y is up, z is forward, x is right, Euler angles in degrees applied
// z, then x, then y.
#define GLM_FORCE_DEFAULT_ALIGNED_GENTYPES_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Right{1, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat Euler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// Spherical interpolation the short way; t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);
Quat AngleAxis(float degrees, const Vec3& axis);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec2& v);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);   // zero stays zero
// The vector scaled to length one; v must not be zero (where it may be, use Normalized).
Vec2 UnitVector(const Vec2& v);
Vec3 UnitVector(const Vec3& v);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
// Each coordinate the smaller (larger) of the two: the corners of a box around points.
Vec3 Min(const Vec3& a, const Vec3& b);
Vec3 Max(const Vec3& a, const Vec3& b);
// a + (b - a) * t without clamping t.
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
bool Approximately(float a, float b);

}  // namespace Math
}  // namespace engine
