#pragma once
#include <optional>

#include "engine/scene/Component.h"

// Starts the social SDK (or, when it is up already, tells it the app is active again)
// and stops game time while that SDK covers the game. Uncovering brings back the time
// scale that was in force when it covered the game, so a game paused by the player
// stays paused.
class SocialSdkInitializer : public engine::Component {
public:
    // The hide callback: `gameShown` false when the SDK covers the game.
    static void HideCallback(bool gameShown);

protected:
    void Awake() override;

private:
    static void InitCallback();

    // Both callbacks outlive the scene inside the SDK, so they hold nothing of this
    // component: the scale to bring back lives here.
    static inline std::optional<float> scaleBeforeHidden_;
};
