#include "engine/model/ClosedShells.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace engine {

namespace {
// Corners closer than a tenth of a millimetre are one point: a mesh written with a
// corner per face repeats each point once for each face round it.
constexpr float kWeld = 1e-4f;

using Point = std::array<long, 3>;
struct PointHash {
    size_t operator()(const Point& p) const { return size_t(p[0] * 73856093L ^ p[1] * 19349663L ^ p[2] * 83492791L); }
};
struct EdgeHash {
    size_t operator()(const std::pair<int, int>& e) const { return std::hash<int64_t>()((int64_t(e.first) << 32) ^ int64_t(unsigned(e.second))); }
};

int Find(std::vector<int>& parent, int i)
{
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}
}  // namespace

int ClosedShells::Gather(std::vector<ModelVertex>& triangles)
{
    const int count = int(triangles.size() / 3);
    std::unordered_map<Point, int, PointHash> points;
    std::vector<int> corner(size_t(count) * 3);
    for (size_t c = 0; c < corner.size(); ++c) {
        const Vec3 p = triangles[c].position / kWeld;
        corner[c] = points.emplace(Point{std::lround(p.x), std::lround(p.y), std::lround(p.z)}, int(points.size())).first->second;
    }
    // Each directed edge and the triangles that run along it that way.
    std::vector<bool> flat(size_t(count), false);
    std::unordered_map<std::pair<int, int>, std::vector<int>, EdgeHash> edges;
    for (int t = 0; t < count; ++t) {
        const int* k = &corner[size_t(t) * 3];
        const Vec3 a = triangles[size_t(t) * 3].position, b = triangles[size_t(t) * 3 + 1].position, c = triangles[size_t(t) * 3 + 2].position;
        flat[size_t(t)] = k[0] == k[1] || k[1] == k[2] || k[2] == k[0] || glm::length(glm::cross(b - a, c - a)) < kWeld * kWeld;
        if (flat[size_t(t)]) continue;
        for (int e = 0; e < 3; ++e) edges[{k[e], k[(e + 1) % 3]}].push_back(t);
    }
    // Triangles meet in a shell across an edge only when it runs once each way; a piece
    // with any other edge (a rim, a seam where three faces meet, a face wound the wrong
    // way) is open.
    std::vector<int> parent(static_cast<size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<bool> rim(size_t(count), false);
    for (const auto& [edge, along] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (along.size() != 1 || back == edges.end() || back->second.size() != 1) {
            for (int t : along) rim[size_t(t)] = true;
            continue;
        }
        parent[size_t(Find(parent, along[0]))] = Find(parent, back->second[0]);
    }
    std::vector<bool> open(size_t(count), false);
    std::vector<double> volume(size_t(count), 0.0);
    for (int t = 0; t < count; ++t) {
        if (flat[size_t(t)]) continue;
        const int root = Find(parent, t);
        if (rim[size_t(t)]) open[size_t(root)] = true;
        const Vec3 a = triangles[size_t(t) * 3].position, b = triangles[size_t(t) * 3 + 1].position, c = triangles[size_t(t) * 3 + 2].position;
        volume[size_t(root)] += double(glm::dot(a, glm::cross(b, c)));
    }
    std::vector<ModelVertex> closed, rest;
    closed.reserve(triangles.size());
    for (int t = 0; t < count; ++t) {
        if (flat[size_t(t)]) continue;
        const int root = Find(parent, t);
        const ModelVertex* v = &triangles[size_t(t) * 3];
        if (open[size_t(root)]) {
            rest.insert(rest.end(), v, v + 3);
        } else if (volume[size_t(root)] >= 0) {
            closed.insert(closed.end(), v, v + 3);
        } else {
            closed.insert(closed.end(), {v[0], v[2], v[1]});   // wound inside out: turned round
        }
    }
    const int front = int(closed.size());
    closed.insert(closed.end(), rest.begin(), rest.end());
    triangles = std::move(closed);
    return front;
}

}  // namespace engine
