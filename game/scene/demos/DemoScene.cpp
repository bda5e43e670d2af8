/*
 * Builds a scene with a single marker, whose component turns it every frame and, from Start,
 * launches a coroutine that makes it jump and then logs its state once a second without end.
 */
#include "game/scene/demos/DemoScene.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Scenes {

namespace {
class DemoReporter : public engine::Component {
protected:
    void Start() override { Report(); }
    // Scaling by the frame time keeps the turn at 90 degrees a second at any frame rate, a full
    // circle in 4 seconds.
    void Update() override { transform().Rotate({0, 90.0f * engine::Time::deltaTime(), 0}); }

private:
    engine::Task Report()
    {
        // The jump is not awaited, so the reporting loop starts right alongside it.
        engine::Tweens::Jump(transform(), {4, 0, 0}, 2, 2, 2.0f);
        for (int second = 1;; ++second) {
            co_await engine::Delay(1.0);
            auto p = transform().position();
            engine::Log::Info("demo: second " + std::to_string(second) + ", frame " + std::to_string(engine::Time::frameCount()) +
                              ", marker at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                              "), heading " + std::to_string(transform().eulerAngles().y));
        }
    }
};
}  // namespace

void BuildDemoScene(engine::Scene& scene)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "Demo";
    auto& marker = scene.CreateObject("Marker");
    marker.AddComponent<DemoReporter>();
}

}  // namespace Scenes
