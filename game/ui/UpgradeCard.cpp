/*
 * Draws upgrade cards from the values passed in and keeps no state between calls, so a panel
 * redraws by calling Show or ShowPaid again with the current level, price and wallet. Show settles
 * the rewarded button and leaves the rest to ShowPaid. Refuse and Announce serve single moments: a
 * press that cannot buy, and the report of a new level.
 */
#include "game/ui/UpgradeCard.h"

#include <cmath>

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletData.h"

namespace Ui {

void UpgradeCard::ShowPaid(engine::Button* button, engine::Text* priceText, const std::vector<engine::GameObject*>& pips, int level,
                           int rows, int nextPrice, const Data::WalletData* wallet, bool allowed)
{
    // Levels count from 0: with 6 rows, level 5 is the top. An empty table counts as the top too.
    const bool top = level >= rows - 1;
    const bool canBuy = !top && allowed && wallet && wallet->IsThereAnyMoney(nextPrice);
    if (button) {
        button->interactable = canBuy;
        button->normalColor = kAffordable;
        button->pressedColor = kAffordable * engine::Vec4(0.7f, 0.7f, 0.7f, 1);
        button->disabledColor = top ? kMaxed : kTooDear;
    }
    if (priceText) {
        priceText->text = top ? "MAX" : std::to_string(nextPrice);
        priceText->color = top ? engine::Vec4(1, 0.8f, 0.25f, 1) : canBuy ? engine::Vec4(1, 1, 1, 1) : engine::Vec4(1, 0.5f, 0.45f, 1);
    }
    // Level 7 of 20 rows lights 7 % 5 = 2 pips and level 10 lights none.
    const int lit = top ? int(pips.size()) : level % 5;
    for (size_t i = 0; i < pips.size(); ++i)
        if (pips[i]) pips[i]->SetActive(int(i) < lit);
}

void UpgradeCard::Show(const Widgets& card, int level, int rows, int nextPrice, const Data::WalletData* wallet, bool adsReady)
{
    ShowRewarded(card.rewarded, level < rows - 1, adsReady);
    // The pips list must be set here, while the buttons and the text may be null.
    ShowPaid(card.paid, card.price, *card.pips, level, rows, nextPrice, wallet);
}

void UpgradeCard::ShowRewarded(engine::Button* button, bool offered, bool interactable)
{
    if (!button) return;
    if (!offered) button->gameObject().SetActive(false);   // levels never go down: it stays away
    button->interactable = offered && interactable;
}

void UpgradeCard::Refuse(engine::Text* priceText)
{
    General::SoundManager::SoundPlay(General::SoundType::RefusalSound);
    auto* rect = priceText ? priceText->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // A shake that dies away, from where the last one ended: presses in a row never drift it.
    engine::Tweens::Kill(rect->transform(), true);
    // Read after the kill, so that a half-played shake's offset is not taken for the resting
    // place.
    const engine::Vec2 rest = rect->anchoredPosition();
    // The sine makes three full swings, and 1 - t shrinks them to 0, so the text ends at rest; at
    // t = 1/12 it is about 12.8 pixels off. Tying the tween to the transform lets the next press
    // find and kill it.
    engine::Tweens::Float(0, 1, kShakeSeconds,
                          [rect, rest](float t) {
                              rect->SetAnchoredPosition(rest + engine::Vec2(std::sin(t * 6 * 3.14159265f) * (1 - t) * kShakePixels, 0));
                          },
                          &rect->transform());
}

void UpgradeCard::Announce(const std::string& text, int level)
{
    engine::Application::current().system<engine::Analytics>().NewDesignEvent(text + std::to_string(level));
}

}  // namespace Ui
