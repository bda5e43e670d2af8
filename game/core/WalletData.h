#pragma once
#include "game/core/Record.h"

namespace Data {

// The player's money. Changed only through the wallet, which saves it after every change.
class WalletData : public Record {
public:
    WalletData() : Record("NewWallet") {}

    int moneyAmount = 0;

    bool IsThereAnyMoney(int amount) const { return moneyAmount >= amount; }

    void Save() override;
    void Load() override;
};

}  // namespace Data
