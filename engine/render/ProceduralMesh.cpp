/*
 * Turns a mesh kind into a flat list of triangle corners. Flat-faced shapes are spelled out
 * through Quad, while round solids hand a profile of (radius, height) points to Lathe, which
 * sweeps it about the y axis. Corners run counter-clockwise seen from the side a face points to.
 */
#include "engine/render/ProceduralMesh.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kSides = 12;   // round shapes: enough to read as round, few enough for a software rasteriser

using Tris = std::vector<Vec3>;

void Quad(Tris& t, Vec3 a, Vec3 b, Vec3 c, Vec3 d)   // a b c d counter-clockwise
{
    // Split along the a-c diagonal, so both triangles keep the winding of the four corners.
    t.insert(t.end(), {a, b, c, a, c, d});
}

Tris Cube()
{
    Tris t;
    const float h = 0.5f;
    Quad(t, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});       // +z
    Quad(t, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});   // -z
    Quad(t, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});       // +x
    Quad(t, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});   // -x
    Quad(t, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});       // +y
    Quad(t, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});   // -y
    return t;
}

// Angle 0 lies on +x and a quarter turn on -z, so growing angles run counter-clockwise seen from
// above; the winding in Lathe and Ring relies on this.
Vec3 Around(float angle, float radius, float y) { return {radius * std::cos(angle), y, -radius * std::sin(angle)}; }

// A solid of revolution through (radius, y) rings from bottom to top, capped where a
// ring has a radius above zero at either end.
Tris Lathe(const std::vector<Vec2>& profile, int sides)
{
    Tris t;
    const float step = 2 * Math::Pi / float(sides);
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        Vec2 lo = profile[r], hi = profile[r + 1];
        for (int s = 0; s < sides; ++s) {
            float a0 = step * float(s), a1 = step * float(s + 1);
            Vec3 p00 = Around(a0, lo.x, lo.y), p10 = Around(a1, lo.x, lo.y);
            Vec3 p01 = Around(a0, hi.x, hi.y), p11 = Around(a1, hi.x, hi.y);
            if (lo.x > 1e-6f) t.insert(t.end(), {p00, p10, p11});
            // A ring of radius 0 is a single point: at the cone's tip p01 and p11 coincide, so
            // this triangle is dropped and each side keeps one.
            if (hi.x > 1e-6f) t.insert(t.end(), {p00, p11, p01});
            if (lo.x <= 1e-6f) t.insert(t.end(), {p00, p11, p01});
        }
    }
    const Vec2 bottom = profile.front(), top = profile.back();
    for (int s = 0; s < sides; ++s) {
        float a0 = step * float(s), a1 = step * float(s + 1);
        // The bottom fan takes a1 before a0 so that it faces down; the top fan runs the other way
        // and faces up.
        if (bottom.x > 1e-6f) t.insert(t.end(), {Vec3(0, bottom.y, 0), Around(a1, bottom.x, bottom.y), Around(a0, bottom.x, bottom.y)});
        if (top.x > 1e-6f) t.insert(t.end(), {Vec3(0, top.y, 0), Around(a0, top.x, top.y), Around(a1, top.x, top.y)});
    }
    return t;
}

Tris Sphere()
{
    std::vector<Vec2> profile;
    const int rings = 6;
    for (int i = 0; i <= rings; ++i) {
        float a = -Math::Pi / 2 + Math::Pi * float(i) / float(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The cosine of a float quarter turn is only nearly 0; exact zeros make each pole one point,
    // and Lathe adds no cap there.
    profile.front().x = profile.back().x = 0;
    return Lathe(profile, kSides);
}

Tris Capsule()
{
    // Half-sphere caps a quarter of the height each, round a cylinder the middle half.
    std::vector<Vec2> profile;
    const int capRings = 3;
    for (int i = 0; i <= capRings; ++i) {
        float a = -Math::Pi / 2 + Math::Pi / 2 * float(i) / float(capRings);
        // A radius of 0.5 over a height of 0.25 is a flattened cap; an object scale of (1, 2, 1)
        // makes it a true half sphere.
        profile.push_back({0.5f * std::cos(a), -0.25f + 0.25f * std::sin(a)});
    }
    // The first loop ended at radius 0.5, y -0.25 and this one starts at radius 0.5, y 0.25, so
    // Lathe joins them with the straight middle.
    for (int i = 0; i <= capRings; ++i) {
        float a = Math::Pi / 2 * float(i) / float(capRings);
        profile.push_back({0.5f * std::cos(a), 0.25f + 0.25f * std::sin(a)});
    }
    profile.front().x = profile.back().x = 0;
    return Lathe(profile, kSides);
}

Tris Wedge()
{
    Tris t;
    const float h = 0.5f;
    Vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h}, e{-h, h, h}, f{h, h, h};
    Quad(t, a, b, c, d);       // bottom (seen from below)
    Quad(t, d, c, f, e);       // back wall at +z
    Quad(t, b, a, e, f);       // the slope
    t.insert(t.end(), {a, d, e, c, b, f});   // sides
    return t;
}

Tris Ring()
{
    Tris t;
    const float step = 2 * Math::Pi / float(kSides * 2);
    for (int s = 0; s < kSides * 2; ++s) {
        float a0 = step * float(s), a1 = step * float(s + 1);
        // One layer without thickness, facing up, between radius 0.35 and 0.5.
        Quad(t, Around(a0, 0.35f, 0), Around(a0, 0.5f, 0), Around(a1, 0.5f, 0), Around(a1, 0.35f, 0));
    }
    return t;
}
}  // namespace

std::vector<Vec3> ProceduralMesh::Build(MeshKind kind, const std::string& name)
{
    switch (kind) {
    case MeshKind::Cube: return Cube();
    case MeshKind::Sphere: return Sphere();
    case MeshKind::Cylinder: return Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, kSides);
    case MeshKind::Capsule: return Capsule();
    case MeshKind::Plane: {
        Tris t;
        Quad(t, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
        return t;
    }
    case MeshKind::Quad: {
        Tris t;
        Quad(t, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
        Quad(t, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
        return t;
    }
    case MeshKind::Named:
        if (name == "Cone") return Lathe({{0.5f, -0.5f}, {0, 0.5f}}, kSides);
        if (name == "Wedge") return Wedge();
        if (name == "Ring") return Ring();
        return Cube();
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return Cube();
}

}  // namespace engine
