#pragma once
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

// The plain world-space triangles a navmesh is built from: floors, walked on wherever
// they are flat enough, and solid obstacles that block the floor they stand on.
class NavGeometry {
public:
    void AddFloor(const OrientedBox& box);
    // A single floor triangle; either winding, it is walked on from above.
    void AddFloorTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddObstacle(const OrientedBox& box);

    bool hasFloor() const { return floorTop_.has_value(); }
    // The highest point of the first floor added; the build lines its height cells up
    // with it so agents stand on that floor rather than up to a cell above it.
    float floorTop() const { return floorTop_.value_or(0.0f); }

    const std::vector<float>& vertices() const { return vertices_; }      // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }      // three indices per triangle
    const std::vector<bool>& isFloor() const { return isFloor_; }         // per triangle

private:
    void AddBox(const OrientedBox& box, bool floor);
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool floor);
    int AddVertex(const Vec3& v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<bool> isFloor_;
    std::optional<float> floorTop_;
};

}  // namespace engine
