#pragma once
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"

namespace testing_support {

// The smallest headless game: an application with an empty scene, stepped by fixed
// frames. Tests build their few objects in it and step it.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { engine::Log::SetConsoleFallback(false); }
    ~SceneFixture() override { engine::Log::SetConsoleFallback(true); }

    engine::Application app;
    engine::Scene& scene() { return app.scene(); }

    // Frames of `frame` seconds until `seconds` more game seconds have passed.
    void Step(double seconds, double frame = 0.02) { app.RunFor(seconds, frame); }
    void StepFrames(int count, double frame = 0.02) { app.RunFrames(count, frame); }
    double Now() const { return engine::Time::timeAsDouble(); }
};

}  // namespace testing_support
