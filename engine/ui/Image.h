#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour, shown up to its fill amount:
// a horizontal fill grows from the left edge, a radial one clockwise from the top.
class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Radial };

    std::string sprite;   // the sprite's name in the game's assets; empty draws a plain quad
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1: a value beyond shows as full (or empty), and never as garbage.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
