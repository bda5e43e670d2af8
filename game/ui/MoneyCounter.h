#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Ui {

// The money figure the player watches: it counts from what it showed to what the wallet
// holds over a moment, quick at first and settling, while the money label it stands
// over (what the autopilot and the tests read as the wallet's amount) keeps its text and
// is not drawn. Paced by game time, as the money plate's pop that carries it.
class MoneyCounter : public engine::Component {
public:
    engine::Text* label = nullptr;    // the money label (GeneralCanvas's), hidden
    engine::Text* figure = nullptr;   // drawn in its place
    static constexpr float kCountSeconds = 0.6f;

protected:
    void Start() override;
    void Update() override;

private:
    double from_ = 0, to_ = 0, shown_ = 0;
    float age_ = kCountSeconds;
};

}  // namespace Ui
