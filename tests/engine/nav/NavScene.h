#pragma once
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/support/SceneFixture.h"

namespace nav_test {

using engine::Vec3;

// A headless scene with helpers for floors whose tops are at y = 0, obstacles and agents.
class NavScene : public testing_support::SceneFixture {
protected:
    engine::NavMeshSystem& nav() { return app.system<engine::NavMeshSystem>(); }

    engine::GameObject& Floor(float sizeX, float sizeZ, Vec3 at = Vec3(0))
    {
        auto& o = scene().CreateObject("Floor");
        o.transform().SetPosition(at + Vec3(0, -0.5f, 0));
        o.AddComponent<engine::NavMeshSurface>().size = Vec3(sizeX, 1, sizeZ);
        return o;
    }

    engine::GameObject& Obstacle(Vec3 center, Vec3 size)
    {
        auto& o = scene().CreateObject("Crate");
        o.transform().SetPosition(center);
        o.AddComponent<engine::NavMeshObstacle>().size = size;
        return o;
    }

    engine::NavMeshAgent& Agent(Vec3 at, const std::string& name = "Walker")
    {
        auto& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<engine::NavMeshAgent>();
    }

    // Steps frame by frame until the agent is within `near` of the end of its way.
    double WalkUntilArrived(engine::NavMeshAgent& agent, double limit = 15.0, float near = 0.1f)
    {
        double start = Now();
        while (Now() - start < limit) {
            StepFrames(1);
            if (!agent.pathPending() && agent.remainingDistance() < near) break;
        }
        return Now() - start;
    }
};

}  // namespace nav_test
