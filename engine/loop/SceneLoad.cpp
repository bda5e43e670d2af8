/*
 * Builds a scene step by step under a time budget, so the work can spread over several frames. The
 * constructor opens the build, Advance runs the steps in order, and TakeScene gives up ownership
 * once the last has run. Failure, cancelling and destruction go through Discard while the scene is
 * still held, and the null scene_ it leaves stops Advance from running more steps.
 */
#include "engine/loop/SceneLoad.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/OwningScene.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneLoad::SceneLoad(std::string name, std::vector<Step> steps)
    : name_(std::move(name)), steps_(std::move(steps)), scene_(std::make_unique<Scene>(name_))
{
    scene_->name = name_;
    scene_->BeginBuild();
}

SceneLoad::~SceneLoad()
{
    if (scene_) Discard();
}

void SceneLoad::Cancel()
{
    if (done_ || failed()) return;
    cancelled_ = true;
    if (scene_) Discard();   // once handed to its swap, the request that replaces it frees it
}

void SceneLoad::Discard()
{
    scene_->AbandonBuild();
    if (Application::exists()) Application::current().DiscardScene(std::move(scene_));
    scene_.reset();
}

float SceneLoad::progress() const
{
    if (done_) return 1.0f;
    if (steps_.empty()) return 0.9f;
    // With 3 of 6 steps run this gives 0.45; the last tenth is held back until MarkDone.
    return 0.9f * float(next_) / float(steps_.size());
}

void SceneLoad::Advance(double budgetSeconds)
{
    if (!scene_ || failed()) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (next_ < steps_.size()) {
        try {
            // The owner scope closes before a catch block runs, so Discard below works outside it.
            OwningScene::Scope owner(scene_.get());
            steps_[next_](*scene_);
        } catch (const std::exception& e) {
            error_ = "scene '" + name_ + "' failed to load at step " + std::to_string(next_ + 1) + " of " +
                     std::to_string(steps_.size()) + ": " + e.what();
        } catch (...) {
            error_ = "scene '" + name_ + "' failed to load at step " + std::to_string(next_ + 1) + ": unknown error";
        }
        if (failed()) {
            Log::Error(error_);
            Discard();
            return;
        }
        ++next_;
        // The budget is tested only between steps, so one long step can overrun it.
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) return;
    }
}

std::unique_ptr<Scene> SceneLoad::TakeScene() { return isBuilt() ? std::move(scene_) : nullptr; }

}  // namespace engine
