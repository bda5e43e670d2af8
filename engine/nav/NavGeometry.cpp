/*
 * Collects boxes and loose triangles into flat vertex and index arrays with one floor flag per
 * triangle. Boxes are cut into twelve outward-facing triangles, and both routes end in
 * AddTriangle, which keeps the index and flag arrays in step. The first floor added also fixes the
 * reference height, so the order of the floor calls matters.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>

namespace engine {

void NavGeometry::AddFloor(const OrientedBox& box)
{
    AddBox(box, true);
}

void NavGeometry::AddObstacle(const OrientedBox& box)
{
    AddBox(box, false);
}

void NavGeometry::AddFloorTriangle(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // With a = (0,0,0), b = (1,0,0) and c = (0,0,1) the cross product's y is -1, so b and c swap
    // and the normal points up.
    if (glm::cross(b - a, c - a).y < 0) AddTriangle(a, c, b, true);
    else AddTriangle(a, b, c, true);
    if (!floorTop_) floorTop_ = std::max({a.y, b.y, c.y});
}

void NavGeometry::AddBox(const OrientedBox& box, bool floor)
{
    // Corner i takes the + side of axis k when bit k of i is set.
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 local((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = box.center + box.rotation * (local * box.halfExtents);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // For axis 0, u is 2 and v is 4, so side 1 walks corners 1, 3, 7, 5 round the +x face.
        int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            int base = side ? (1 << axis) : 0;
            const Vec3& p0 = corners[base];
            const Vec3& p1 = corners[base | u];
            const Vec3& p2 = corners[base | u | v];
            const Vec3& p3 = corners[base | v];
            // Faces point outward, which is what tells a floor's top from its underside.
            Vec3 outward = (p0 + p2) * 0.5f - box.center;
            if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) >= 0) {
                AddTriangle(p0, p1, p2, floor);
                AddTriangle(p0, p2, p3, floor);
            } else {
                AddTriangle(p0, p2, p1, floor);
                AddTriangle(p0, p3, p2, floor);
            }
        }
    }
    if (floor && !floorTop_) {
        // A tilted box counts by its highest corner.
        float top = corners[0].y;
        for (const Vec3& c : corners) top = std::max(top, c.y);
        floorTop_ = top;
    }
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool floor)
{
    triangles_.push_back(AddVertex(a));
    triangles_.push_back(AddVertex(b));
    triangles_.push_back(AddVertex(c));
    isFloor_.push_back(floor);
}

int NavGeometry::AddVertex(const Vec3& v)
{
    // Vertices are not shared between triangles: a box adds 36.
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return int(vertices_.size() / 3) - 1;
}

}  // namespace engine
