#include "game/core/LoadingScene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace General {

float LoadingScene::BarFill(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

void LoadingScene::StartTheLoader()
{
    if (load_) return;   // one load; a second start must not build the scene twice
    LoadAsyncScene(sceneName);
}

engine::Task LoadingScene::LoadAsyncScene(std::string name)
{
    load_ = engine::SceneCatalog::LoadAsync(name);
    if (!load_) {
        Fail("there is no scene called '" + name + "'");
        co_return;
    }
    // The swap at the end of a frame ends this routine with the scene it belongs to.
    while (!load_->isDone()) {
        if (load_->cancelled()) co_return;   // another scene was asked for: it is not a failure
        if (load_->failed()) {
            Fail(load_->error());
            co_return;
        }
        if (loadingBar) loadingBar->SetFillAmount(BarFill(load_->progress()));
        co_await engine::NextFrame();
    }
}

void LoadingScene::Fail(const std::string& why)
{
    failure_ = why;
    engine::Log::Error("loading: " + why);
    if (statusText) statusText->text = "Could not load the game:\n" + why;
    if (exitOnFailure) engine::Application::current().RequestQuit(kFailureStatus);
}

}  // namespace General
