#pragma once
#include <limits>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
}

namespace Ui {

// The money figure the player watches: it counts from what it showed to what the wallet
// holds over a moment, quick at first and settling, while the money label it stands
// over (what the autopilot and the tests read as the wallet's amount) keeps its text and
// is not drawn. Paced by game time, as the money plate's pop that carries it. The plate
// widens for a long figure, the coin at its left end and the figure beside it, so
// "1234.57K" never slips under the coin.
class MoneyCounter : public engine::Component {
public:
    engine::Text* label = nullptr;    // the money label (GeneralCanvas's), hidden
    engine::Text* figure = nullptr;   // drawn in its place
    engine::RectTransform* plate = nullptr;   // behind, centred on the label; as built, its narrowest
    engine::RectTransform* coin = nullptr;    // on the label, at the plate's left end
    static constexpr float kCountSeconds = 0.6f;

protected:
    void Start() override;
    void Update() override;

private:
    void FitPlate();

    double from_ = 0, to_ = 0, shown_ = 0;
    float age_ = kCountSeconds;
    std::string fitted_;
    int written_ = std::numeric_limits<int>::min();   // the amount the figure's text shows
    float plateMinWidth_ = 0;
};

}  // namespace Ui
