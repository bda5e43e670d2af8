#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace Scenes {

// Writes one line about a demo scene to the log every `every` seconds of game time, so a
// headless run of the demo shows what it does.
class DemoLog : public engine::Component {
public:
    std::string scene;
    std::function<std::string()> line;
    double every = 1;

protected:
    void Start() override { Report(); }

private:
    engine::Task Report();
};

}  // namespace Scenes
