#include "engine/model/ClosedShells.h"

#include <algorithm>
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

// What is known of one piece (the triangles joined across shared edges).
struct Piece {
    bool broken = false;   // an edge shared the wrong way, or by more than two triangles
    float lowest = 1e30f;
    float rimHighest = -1e30f;   // the highest corner of an edge with nothing on its other side
    double volume = 0;     // six times, measured from a point on the piece's lowest level
    bool HasRim() const { return rimHighest > -1e29f; }
};
}  // namespace

ClosedShells::Parts ClosedShells::Gather(std::vector<ModelVertex>& triangles)
{
    const int count = int(triangles.size() / 3);
    auto at = [&](int t, int c) { return triangles[size_t(t) * 3 + size_t(c)].position; };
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
        flat[size_t(t)] = k[0] == k[1] || k[1] == k[2] || k[2] == k[0] || glm::length(glm::cross(at(t, 1) - at(t, 0), at(t, 2) - at(t, 0))) < kWeld * kWeld;
        if (flat[size_t(t)]) continue;
        for (int e = 0; e < 3; ++e) edges[{k[e], k[(e + 1) % 3]}].push_back(t);
    }
    // Triangles join across an edge that runs once each way. An edge run once with nothing
    // the other way is a rim; any other edge breaks its piece (a seam where three faces
    // meet, a face wound the wrong way).
    std::vector<int> parent(static_cast<size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<float> rim(size_t(count), -1e30f);   // the highest rim corner of each triangle
    std::vector<bool> broken(size_t(count), false);
    for (const auto& [edge, along] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (along.size() == 1 && back != edges.end() && back->second.size() == 1) {
            parent[size_t(Find(parent, along[0]))] = Find(parent, back->second[0]);
        } else if (along.size() == 1 && back == edges.end()) {
            const int t = along[0];
            for (int c = 0; c < 3; ++c)
                if (corner[size_t(t) * 3 + size_t(c)] == edge.first || corner[size_t(t) * 3 + size_t(c)] == edge.second)
                    rim[size_t(t)] = std::max(rim[size_t(t)], at(t, c).y);
        } else {
            for (int t : along) broken[size_t(t)] = true;
        }
    }
    std::unordered_map<int, Piece> pieces;
    for (int t = 0; t < count; ++t) {
        if (flat[size_t(t)]) continue;
        Piece& p = pieces[Find(parent, t)];
        p.broken = p.broken || broken[size_t(t)];
        p.rimHighest = std::max(p.rimHighest, rim[size_t(t)]);
        for (int c = 0; c < 3; ++c) p.lowest = std::min(p.lowest, at(t, c).y);
    }
    // Measured from the lowest level, an opening there adds nothing to a piece's volume:
    // its sign says which way the piece is wound.
    for (int t = 0; t < count; ++t) {
        if (flat[size_t(t)]) continue;
        Piece& p = pieces[Find(parent, t)];
        const Vec3 o(0, p.lowest, 0);
        p.volume += double(glm::dot(at(t, 0) - o, glm::cross(at(t, 1) - o, at(t, 2) - o)));
    }
    Parts parts;
    std::vector<ModelVertex> sorted[3];   // closed, open below, open
    for (int t = 0; t < count; ++t) {
        if (flat[size_t(t)]) continue;
        const Piece& p = pieces[Find(parent, t)];
        // A flat piece lying on its own bottom (a plate) is all opening: it has no outside.
        const bool openBelow = p.HasRim() && p.rimHighest <= p.lowest + kWeld && std::abs(p.volume) > 1e-9;
        std::vector<ModelVertex>& into = sorted[p.broken || (p.HasRim() && !openBelow) ? 2 : openBelow ? 1 : 0];
        if (&into == &sorted[1]) parts.floor = into.empty() ? p.lowest : std::max(parts.floor, p.lowest);
        const ModelVertex* v = &triangles[size_t(t) * 3];
        if (&into == &sorted[2] || p.volume >= 0)
            into.insert(into.end(), v, v + 3);
        else
            into.insert(into.end(), {v[0], v[2], v[1]});   // wound inside out: turned round
    }
    parts.closed = int(sorted[0].size());
    parts.openBelow = int(sorted[1].size());
    triangles = std::move(sorted[0]);
    triangles.insert(triangles.end(), sorted[1].begin(), sorted[1].end());
    triangles.insert(triangles.end(), sorted[2].begin(), sorted[2].end());
    return parts;
}

}  // namespace engine
