#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Data {
class WalletData;
}

namespace Ui {

// What one card of an upgrade panel shows: its paid button with the next price or
// "MAX", its pips (level mod 5 lit, all lit at the top) and its rewarded button.
class UpgradeCard {
public:
    UpgradeCard() = delete;

    // The widgets of one card, as its panel holds them.
    struct Widgets {
        engine::Button* paid = nullptr;
        engine::Button* rewarded = nullptr;
        engine::Text* price = nullptr;
        const std::vector<engine::GameObject*>* pips = nullptr;
    };

    // A card at `level` of `rows`: its ad offered below the top and tappable while
    // `adsReady`, its paid side as ShowPaid.
    static void Show(const Widgets& card, int level, int rows, int nextPrice, const Data::WalletData* wallet, bool adsReady);

    // At `level` of a table of `rows`: below the top the paid button takes money once the
    // wallet holds `nextPrice` and `allowed` holds; at the top it shows "MAX".
    // The button shows which of three it is: affordable (green), too dear (grey, the price
    // in red) or at the top (dark, "MAX" in gold, not pressable).
    static void ShowPaid(engine::Button* button, engine::Text* priceText, const std::vector<engine::GameObject*>& pips, int level,
                         int rows, int nextPrice, const Data::WalletData* wallet, bool allowed = true);
    // A press on a paid button that cannot buy: the refusal sound and the price shakes.
    static void Refuse(engine::Text* priceText);
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakePixels = 14;
    static inline const engine::Vec4 kAffordable{0.25f, 0.65f, 0.3f, 1};
    static inline const engine::Vec4 kTooDear{0.36f, 0.38f, 0.4f, 1};
    static inline const engine::Vec4 kMaxed{0.12f, 0.13f, 0.16f, 1};
    // The rewarded button is put away for good (`offered` false) or made tappable.
    static void ShowRewarded(engine::Button* button, bool offered, bool interactable);
    // The analytics design event of an upgrade: the card's text and the new level.
    static void Announce(const std::string& text, int level);
};

}  // namespace Ui
