#include "game/core/WalletData.h"

#include "engine/store/Prefs.h"
#include "game/core/StoredValues.h"

namespace Data {

void WalletData::Save() { engine::Prefs::SetInt("Money", moneyAmount); }

// Any stored integer is a valid balance: a pay spot may leave it below zero.
void WalletData::Load() { StoredValues::ReadInt("Money", moneyAmount); }

}  // namespace Data
