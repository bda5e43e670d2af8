/*
 * Applies the money changes raised through two static events to the wallet record. Both handlers
 * end in one signed change, so the limit on the balance and the save sit in one place. The events
 * reach a manager only between its OnEnable and OnDisable.
 */
#include "game/core/WalletManager.h"

#include <algorithm>
#include <limits>

#include "game/core/DataContainer.h"

namespace General {

void WalletManager::IncreaseMoney(int amount) { onIncreaseMoney.Raise(amount); }
void WalletManager::ReduceMoney(int amount) { onReduceMoney.Raise(amount); }

void WalletManager::Clear()
{
    onIncreaseMoney.Clear();
    onReduceMoney.Clear();
}

void WalletManager::OnEnable()
{
    onIncreaseMoney.Subscribe(this, &WalletManager::MoneyIncreasing);
    onReduceMoney.Subscribe(this, &WalletManager::MoneyReducing);
}

void WalletManager::OnDisable()
{
    onIncreaseMoney.Unsubscribe(this, &WalletManager::MoneyIncreasing);
    onReduceMoney.Unsubscribe(this, &WalletManager::MoneyReducing);
}

void WalletManager::Start() { dataContainer = DataContainer::dataContainer; }

void WalletManager::MoneyIncreasing(int amount) { Change(amount); }
// Widened before the minus, since negating the lowest int would overflow. The balance is not
// checked here: 5 less 8 gives -3, so a spender that must stay above zero asks IsThereAnyMoney
// first.
void WalletManager::MoneyReducing(int amount) { Change(-static_cast<long long>(amount)); }

bool WalletManager::IsThereAnyMoney(int amount) const
{
    // Asked before Start, it looks in the shared container instead; with no container or wallet
    // the answer is no.
    const DataContainer* dc = dataContainer ? dataContainer : DataContainer::dataContainer;
    return dc && dc->walletData && dc->walletData->IsThereAnyMoney(amount);
}

void WalletManager::Change(long long delta)
{
    // A change can arrive before this wallet's own start has taken the container.
    if (!dataContainer) dataContainer = DataContainer::dataContainer;
    // With no record to hold it, the change is dropped.
    if (!dataContainer || !dataContainer->walletData) return;
    Data::WalletData& wallet = *dataContainer->walletData;
    // The balance stops at the ends of the int range instead of wrapping to the other sign.
    long long next = std::clamp<long long>(wallet.moneyAmount + delta, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max());
    wallet.moneyAmount = static_cast<int>(next);
    wallet.Save();
}

}  // namespace General
