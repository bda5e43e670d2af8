#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace Upgrade {
class MoneyInteraction;
}

namespace General {

// Sells a closed part of the factory through its pay spot: while closed the spot carries
// its caption and price; once paid the door opens, the contents appear, the barriers go
// and the flag "Area" + myID + "Opened" remembers it for every later start.
class AreaOpenClose : public engine::Component {
public:
    static constexpr int kState = engine::Animator::StringToHash("State");   // the door's integer

    std::string eventHeader;                    // analytics event: eventHeader + "Opened"
    std::int32_t myID = 0;
    std::string headerText;                     // the pay spot's caption while closed
    engine::GameObject* areaObject = nullptr;   // switched on when open
    Upgrade::MoneyInteraction* moneyInteraction = nullptr;
    std::int32_t openingPrice = 0;
    std::vector<engine::GameObject*> closingObjects;   // switched off when open
    engine::Animator* doorAnimator = nullptr;          // optional; "State" 1 when open

    std::string StoredKey() const;
    bool IsOpen() const;
    // The pay spot's done action. Opens once: a second call does nothing.
    void LetsOpen();

protected:
    void Start() override;

private:
    void ShowOpen();
};

}  // namespace General
