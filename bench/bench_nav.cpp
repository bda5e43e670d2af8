// Navigation: building the yard's navmesh, and a frame of a crowd of walkers whose
// destinations are set every frame, as the workers set theirs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::Vec3;

struct Crate {
    Vec3 center;
    Vec3 size;
    float turn;
};

// 20 crates of two sizes, some turned, on a loose grid over the 60 x 60 yard.
std::vector<Crate> Crates()
{
    std::vector<Crate> crates;
    for (int i = 0; i < 20; ++i) {
        float x = float(i % 5) * 10 - 20, z = float(i / 5) * 10 - 15;
        bool big = i % 3 == 0;
        crates.push_back({{x + float(i % 2), 1, z}, big ? Vec3(3, 2, 1.5f) : Vec3(2, 2, 2), float(i % 4) * 15});
    }
    return crates;
}

engine::OrientedBox Box(Vec3 center, Vec3 size, float turn)
{
    return {center, engine::Math::AngleAxis(turn, engine::Math::Up), size * 0.5f};
}

void BM_NavMeshBuild(benchmark::State& state)
{
    engine::NavGeometry yard;
    yard.AddFloor(Box({0, -0.5f, 0}, {60, 1, 60}, 0));
    for (const Crate& c : Crates()) yard.AddObstacle(Box(c.center, c.size, c.turn));
    engine::NavMeshSettings settings;
    int polygons = 0;
    for (auto _ : state) {
        engine::NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(yard, settings));
        polygons = mesh.polygonCount();
    }
    state.SetLabel("60x60 floor, 20 crates, cell 0.3: " + std::to_string(polygons) + " polygons");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// One crate of the yard moved and back: the tiles round it are built again, one at a
// time, as a frame would. The time is per tile, the most any one frame pays for it.
void BM_NavMeshTileRebuild(benchmark::State& state)
{
    engine::NavGeometry yard, moved;
    yard.AddFloor(Box({0, -0.5f, 0}, {60, 1, 60}, 0));
    moved.AddFloor(Box({0, -0.5f, 0}, {60, 1, 60}, 0));
    const std::vector<Crate> crates = Crates();
    for (size_t i = 0; i < crates.size(); ++i) {
        const Crate& c = crates[i];
        yard.AddObstacle(Box(c.center, c.size, c.turn));
        moved.AddObstacle(Box(c.center + (i == 7 ? Vec3(3, 0, 0) : Vec3(0)), c.size, c.turn));
    }
    engine::NavMeshSettings settings;
    engine::NavMesh mesh;
    mesh.Build(yard, settings);
    long tiles = 0, changes = 0;
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        mesh.Update((flip = !flip) ? moved : yard, settings);
        state.ResumeTiming();
        while (mesh.BuildNextTile()) ++tiles;
        ++changes;
    }
    state.SetItemsProcessed(tiles);
    state.SetLabel(std::to_string(changes ? tiles / changes : 0) + " tiles per change of " + std::to_string(mesh.tileCount()));
}
BENCHMARK(BM_NavMeshTileRebuild)->Unit(benchmark::kMillisecond);

// Walkers cross the yard and back between their two posts; each frame every one is
// sent to its post again, or to a point circling its post (a new destination each frame).
void CrowdFrame(benchmark::State& state, bool targetMoves)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application app;
    engine::Scene& scene = app.scene();
    {
        engine::Scene::BuildScope build(scene);
        auto& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::NavMeshSurface>().size = {60, 1, 60};
        for (const Crate& c : Crates()) {
            auto& crate = scene.CreateObject("Crate");
            crate.transform().SetPosition(c.center);
            crate.transform().SetRotation(engine::Math::AngleAxis(c.turn, engine::Math::Up));
            crate.AddComponent<engine::NavMeshObstacle>().size = c.size;
        }
    }
    struct Walker {
        engine::NavMeshAgent* agent;
        Vec3 posts[2];
        int heading = 1;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < state.range(0); ++i) {
        float z = float(i % 15) * 3.5f - 25, x = i < 15 ? -26.0f : -22.0f;
        auto& o = scene.CreateObject("Walker");
        o.transform().SetPosition({x, 0, z});
        walkers.push_back({&o.AddComponent<engine::NavMeshAgent>(), {{x, 0, z}, {-x, 0, -z}}});
    }
    const float frame = 1.0f / 150.0f;
    int frames = 0;
    auto step = [&] {
        for (Walker& w : walkers) {
            if (!w.agent->pathPending() && !w.agent->hasPath()) w.heading = 1 - w.heading;
            Vec3 target = w.posts[w.heading];
            if (targetMoves) target += Vec3(std::cos(float(frames) * 0.1f), 0, std::sin(float(frames) * 0.1f)) * 0.5f;
            w.agent->SetDestination(target);
        }
        app.Frame(frame);
        ++frames;
    };
    for (int i = 0; i < 150; ++i) step();   // the mesh is built and everyone is under way
    for (auto _ : state) step();
    state.SetLabel(std::to_string(state.range(0)) + (targetMoves ? " walkers, new destination each frame"
                                                                  : " walkers, same destination each frame"));
    engine::Log::SetConsoleFallback(true);
}

void BM_CrowdFrameSameTarget(benchmark::State& state) { CrowdFrame(state, false); }
void BM_CrowdFrameMovingTarget(benchmark::State& state) { CrowdFrame(state, true); }
BENCHMARK(BM_CrowdFrameSameTarget)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrameMovingTarget)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
