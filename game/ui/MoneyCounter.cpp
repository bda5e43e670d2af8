#include "game/ui/MoneyCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GeneralCanvas.h"
#include "game/core/WalletData.h"

namespace Ui {

void MoneyCounter::Start()
{
    if (label) label->color.a = 0;
    if (plate) plateMinWidth_ = plate->sizeDelta.x;
}

void MoneyCounter::Update()
{
    const General::DataContainer* data = General::DataContainer::dataContainer;
    if (!figure || !data || !data->walletData) return;
    const double wallet = data->walletData->moneyAmount;
    if (!label || label->text.empty()) {
        // Until the label first shows the wallet, the saved amount is still coming in: no count.
        from_ = to_ = shown_ = wallet;
        age_ = kCountSeconds;
    } else if (wallet != to_) {
        from_ = shown_;
        to_ = wallet;
        age_ = 0;
    }
    if (age_ < kCountSeconds) {
        age_ = std::min(age_ + engine::Time::deltaTime(), kCountSeconds);
        const double left = 1.0 - age_ / kCountSeconds;
        shown_ = to_ + (from_ - to_) * left * left * left;
    } else {
        shown_ = to_;
    }
    const int amount = int(std::lround(shown_));
    if (amount == written_) return;   // the same figure as last frame: the text stands
    written_ = amount;
    figure->text = amount <= 0 ? "0" : GeneralCanvas::ReturnCurrencyFormat(amount);
    if (figure->text != fitted_) FitPlate();
}

void MoneyCounter::FitPlate()
{
    fitted_ = figure->text;
    auto* figureRect = figure->GetComponent<engine::RectTransform>();
    if (!plate || !coin || !figureRect) return;
    constexpr float kEdge = 12, kGap = 8;   // plate edge to coin, coin to figure
    const float coinWidth = coin->sizeDelta.x;
    const float textWidth = figure->Extent(1e9f).x + 2;
    const float width = std::max(plateMinWidth_, kEdge + coinWidth + kGap + textWidth + kEdge);
    plate->sizeDelta.x = width;
    coin->SetAnchoredPosition({-width / 2 + kEdge + coinWidth / 2, coin->anchoredPosition().y});
    // The figure centred in what the coin leaves of the plate.
    const float left = -width / 2 + kEdge + coinWidth + kGap, right = width / 2 - kEdge;
    figureRect->sizeDelta.x = right - left;
    figureRect->SetAnchoredPosition({(left + right) / 2, figureRect->anchoredPosition().y});
}

}  // namespace Ui
