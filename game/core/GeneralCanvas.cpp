/*
 * Keeps a money label in step with the wallet. Either wallet event starts a short delayed routine,
 * which reads the amount from the wallet's data and not from the event.
 */
#include "game/core/GeneralCanvas.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/WalletManager.h"

namespace Ui {

std::string GeneralCanvas::ReturnCurrencyFormat(int amount)
{
    // The bound is inclusive, and rounding can reach the next thousand: 1500 gives "1.50K", 1999
    // gives "2.00K".
    if (amount <= 1000) return std::to_string(amount);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fK", static_cast<double>(static_cast<float>(amount) / 1000.0f));
    return buffer;
}

void GeneralCanvas::OnEnable()
{
    General::WalletManager::onIncreaseMoney.Subscribe(this, &GeneralCanvas::SetMoneyText);
    General::WalletManager::onReduceMoney.Subscribe(this, &GeneralCanvas::SetMoneyText);
}

void GeneralCanvas::OnDisable()
{
    General::WalletManager::onIncreaseMoney.Unsubscribe(this, &GeneralCanvas::SetMoneyText);
    General::WalletManager::onReduceMoney.Unsubscribe(this, &GeneralCanvas::SetMoneyText);
}

void GeneralCanvas::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    // Fills the label once at the start, before any money has changed.
    SetMoneyText(0);
}

void GeneralCanvas::SetMoneyText(int /*a*/) { RefreshMoneyText(); }

engine::Task GeneralCanvas::RefreshMoneyText()
{
    // Changes in quick succession each start a routine; all read the amount after their wait, so
    // the last one leaves the newest value.
    co_await engine::Delay(0.1);
    if (!dataContainer) dataContainer = General::DataContainer::dataContainer;
    if (!moneyText || !dataContainer || !dataContainer->walletData) co_return;
    int amount = dataContainer->walletData->moneyAmount;
    moneyText->text = amount <= 0 ? "0" : ReturnCurrencyFormat(amount);
}

}  // namespace Ui
