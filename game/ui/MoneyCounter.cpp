#include "game/ui/MoneyCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GeneralCanvas.h"
#include "game/core/WalletData.h"

namespace Ui {

void MoneyCounter::Start()
{
    if (label) label->color.a = 0;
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
    figure->text = amount <= 0 ? "0" : GeneralCanvas::ReturnCurrencyFormat(amount);
}

}  // namespace Ui
