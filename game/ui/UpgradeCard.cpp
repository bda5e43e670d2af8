#include "game/ui/UpgradeCard.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/WalletData.h"

namespace Ui {

void UpgradeCard::ShowPaid(engine::Button* button, engine::Text* priceText, const std::vector<engine::GameObject*>& pips, int level,
                           int rows, int nextPrice, const Data::WalletData* wallet, bool allowed)
{
    const bool top = level >= rows - 1;
    if (button) button->interactable = !top && allowed && wallet && wallet->IsThereAnyMoney(nextPrice);
    if (priceText) priceText->text = top ? "MAX" : std::to_string(nextPrice);
    const int lit = top ? int(pips.size()) : level % 5;
    for (size_t i = 0; i < pips.size(); ++i)
        if (pips[i]) pips[i]->SetActive(int(i) < lit);
}

void UpgradeCard::Show(const Widgets& card, int level, int rows, int nextPrice, const Data::WalletData* wallet, bool adsReady)
{
    ShowRewarded(card.rewarded, level < rows - 1, adsReady);
    ShowPaid(card.paid, card.price, *card.pips, level, rows, nextPrice, wallet);
}

void UpgradeCard::ShowRewarded(engine::Button* button, bool offered, bool interactable)
{
    if (!button) return;
    if (!offered) button->gameObject().SetActive(false);   // levels never go down: it stays away
    button->interactable = offered && interactable;
}

void UpgradeCard::Announce(const std::string& text, int level)
{
    engine::Application::current().system<engine::Analytics>().NewDesignEvent(text + std::to_string(level));
}

}  // namespace Ui
