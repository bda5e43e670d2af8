#pragma once
#include <string>

#include "engine/math/Math.h"

namespace Ui {

// A request to fly `count` icons of one kind from a world point to an interface element.
struct UIInteractionData {
    std::string objectType;          // the kind, matched against the interface's rows ("Exp")
    engine::Vec3 spawnPosition{0};   // world point the icons start from
    engine::Vec3 movePosition{0};    // target; zero stands for the kind's own element
    int count = 0;                   // icons, one per step

    UIInteractionData() = default;
    UIInteractionData(std::string objectType, engine::Vec3 spawnPosition, engine::Vec3 movePosition, int count)
        : objectType(std::move(objectType)), spawnPosition(spawnPosition), movePosition(movePosition), count(count)
    {
    }
};

}  // namespace Ui
