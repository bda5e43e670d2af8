#pragma once
#include <functional>
#include <vector>

#include "engine/systems/System.h"

namespace engine {

// The social SDK with its in-process provider. It comes up a short, unscaled while
// after Initialize and then calls the initialisation callbacks (which ask
// isInitialized() to learn whether it worked). The hide callback hears whether the
// game is shown: the app reports window focus, and losing it counts as the SDK
// covering the game. Reach it through Systems::current().get<SocialSdk>().
class SocialSdk : public System {
public:
    Order order() const override { return Order::Services; }
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool gameShown)>;

    // How the provider behaves: tests make it slow or make it fail.
    double initialiseSeconds = 0.2;
    bool failInitialisation = false;

    bool isInitialized() const { return initialised_; }
    // A later call adds its initialisation callback (called at once, from the routine
    // step, when already up) and replaces the hide callback when it passes one.
    void Initialize(InitCallback onInitialised, HideCallback onHide);
    void ActivateApp();
    int activationCount() const { return activations_; }

    // From the app, when the window gains or loses focus. The hide callback hears
    // changes only, and only once the SDK is up.
    void ReportFocus(bool hasFocus);

    // A scene swap drops every routine, the provider's too: a start under way is dropped
    // with the callbacks waiting for it, so the next scene's Initialize starts afresh.
    void SceneUnloaded() override;

private:
    void Finish();

    bool initialised_ = false;
    bool initialising_ = false;
    bool focused_ = true;
    int activations_ = 0;
    std::vector<InitCallback> waiting_;
    HideCallback onHide_;
};

}  // namespace engine
