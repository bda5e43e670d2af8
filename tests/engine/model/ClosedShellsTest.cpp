/*
 * Checks the sorting of a triangle list into closed pieces, pieces open below, and the rest. The
 * helpers build boxes with a face left out or flipped, turn a list inside out and join several
 * into one. Each case hands its list to Gather, which rearranges it in place, and compares the
 * corner counts, the floor height and the signed volume of the closed part. The open-below range,
 * which follows the closed one, is also checked triangle by triangle for outward winding.
 */
#include "engine/model/ClosedShells.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A box's faces, each wound counter-clockwise seen from outside, a corner per face;
// `skip`: a face left out (-1 none), `flip`: one face wound the other way (-1 none).
std::vector<ModelVertex> Box(Vec3 centre, float half, int skip = -1, int flip = -1)
{
    std::vector<ModelVertex> out;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        if (f == skip) continue;
        const Vec3 n = normals[f];
        // u must not be parallel to n, or the cross product below would be zero; the two y faces
        // therefore take the x axis.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // With v = n x u, u x v gives n again, and that makes the corner order below
        // counter-clockwise from outside.
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = centre + n * half, a = u * half, b = v * half;
        // Two triangles sharing a diagonal, six corners a face: 36 for a whole box, 30 with one
        // face left out.
        Vec3 quad[6] = {c - a - b, c + a - b, c + a + b, c - a - b, c + a + b, c - a + b};
        // Swapping the last two corners of both triangles turns their winding, while the stored
        // normal stays as it was.
        if (f == flip) std::swap(quad[1], quad[2]), std::swap(quad[4], quad[5]);
        for (Vec3 p : quad) out.push_back({p, n, Vec4(1)});
    }
    return out;
}

std::vector<ModelVertex> InsideOut(std::vector<ModelVertex> v)
{
    for (size_t t = 0; t + 2 < v.size(); t += 3) std::swap(v[t + 1], v[t + 2]);
    return v;
}

// Adds up signed tetrahedra from the origin to each triangle. The sum is positive for a closed
// piece wound outwards and negative for one wound inwards: a box of half size 1 gives 8 or -8.
double Volume(const std::vector<ModelVertex>& v, int corners)
{
    double sum = 0;
    for (int t = 0; t + 2 < corners; t += 3) sum += glm::dot(v[size_t(t)].position, glm::cross(v[size_t(t) + 1].position, v[size_t(t) + 2].position));
    return sum / 6.0;
}

template <typename... Parts>
std::vector<ModelVertex> Join(Parts... parts)
{
    std::vector<ModelVertex> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

TEST(ClosedShellsTest, ClosedPiecesComeFirstWoundOutwardsAndOpenOnesKeepTheirFaces)
{
    // Its corners lie on one line. In its case 78 corners go in and 75 come back, so these three
    // are dropped.
    const ModelVertex sliver[3] = {{{0, 5, 0}}, {{1, 5, 0}}, {{2, 5, 0}}};   // no area
    const std::vector<ModelVertex> plate = {{{5, 0, 0}}, {{6, 0, 0}}, {{6, 0, 1}}};
    struct Case {
        const char* what;
        std::vector<ModelVertex> triangles;
        // Counted in corners, three to a triangle; the open-below ones start right after the
        // closed ones.
        int closed, openBelow, corners;
        float floor;     // the highest bottom opening
        double volume;   // of the closed part
    };
    // In the last case two boxes lack their undersides, 2 x 30 = 60 corners, and one is whole, 36.
    // Their openings lie at y = -1 and 2.5 - 1 = 1.5, so the floor is 1.5.
    const Case cases[] = {
        {"a box", Box({0, 0, 0}, 1), 36, 0, 36, 0, 8},
        {"a box wound inside out is turned round", InsideOut(Box({0, 0, 0}, 1)), 36, 0, 36, 0, 8},
        {"a box without its lid (a hopper)", Box({0, 0, 0}, 1, 2), 0, 0, 30, 0, 0},
        {"a box with one face wound the wrong way", Box({0, 0, 0}, 1, -1, 4), 0, 0, 36, 0, 0},
        {"two boxes, one inside out, a plate and a sliver",
         Join(Box({3, 0, 0}, 0.5f), plate, InsideOut(Box({-3, 0, 0}, 1)), std::vector<ModelVertex>(sliver, sliver + 3)), 72, 0, 75, 0, 9},
        {"two boxes meeting along an edge are open there", Join(Box({0, 0, 0}, 1), Box({2, 2, 0}, 1)), 0, 0, 72, 0, 0},
        {"boxes without their undersides, one inside out", Join(Box({0, 0, 0}, 1, 3), InsideOut(Box({0, 2.5f, 4}, 1, 3)), Box({9, 0, 0}, 1)), 36,
         60, 96, 1.5f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because Gather reorders its argument and the original order is needed for
        // comparison.
        std::vector<ModelVertex> v = c.triangles;
        const ClosedShells::Parts parts = ClosedShells::Gather(v);
        EXPECT_EQ(parts.closed, c.closed);
        EXPECT_EQ(parts.openBelow, c.openBelow);
        EXPECT_EQ(int(v.size()), c.corners);
        if (parts.openBelow) EXPECT_FLOAT_EQ(parts.floor, c.floor);
        EXPECT_NEAR(Volume(v, parts.closed), c.volume, 1e-4);
        if (parts.closed == 0 && parts.openBelow == 0 && !v.empty())
            EXPECT_EQ(v[0].position, c.triangles[0].position) << "open pieces keep their order and winding";
        // Open below and wound outwards: measured from its bottom, each piece's volume is positive.
        for (int t = parts.closed; t + 2 < parts.closed + parts.openBelow; t += 3) {
            const Vec3 a = v[size_t(t)].position, b = v[size_t(t) + 1].position, d = v[size_t(t) + 2].position;
            const Vec3 n = glm::cross(b - a, d - a), centre = (a + b + d) / 3.0f;
            // The triangle's own centre tells which box it belongs to: the one at z = 4 spans z 3
            // to 5, while the one at the origin ends at z = 1.
            const Vec3 middle = centre.x > 5 ? Vec3(9, 0, 0) : centre.z > 2 ? Vec3(0, 2.5f, 4) : Vec3(0, 0, 0);
            EXPECT_GT(glm::dot(n, centre - middle), 0) << "a face of a box open below faces out";
        }
    }
}

}  // namespace
