/*
 * Keeps one stored integer, the money still on the floor, and rewrites it on each change. Add and
 * Remove both go through Store, which holds the value between 1 and the largest int or removes the
 * key.
 */
#include "game/core/MoneyOnFloor.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"

namespace General {

namespace {
void Store(long long amount)
{
    // Zero is no key at all: a save with nothing on the floor looks as it always did.
    if (amount <= 0)
        engine::Prefs::DeleteKey(MoneyOnFloor::kStoredKey);
    else
        engine::Prefs::SetInt(MoneyOnFloor::kStoredKey, int(std::min<long long>(amount, std::numeric_limits<int>::max())));
}
}  // namespace

int MoneyOnFloor::Held() { return std::max(0, engine::Prefs::GetInt(kStoredKey)); }

// The sum is made in 64 bits so that it cannot wrap: 2147483647 held plus 10 is stored as
// 2147483647.
void MoneyOnFloor::Add(int amount) { Store((long long)Held() + amount); }

// Taking more than is held empties the ledger: 30 less 50 deletes the key.
void MoneyOnFloor::Remove(int amount) { Store((long long)Held() - amount); }

int MoneyOnFloor::TakeAll()
{
    if (!engine::Prefs::HasKey(kStoredKey)) return 0;
    if (engine::Prefs::KindOf(kStoredKey) != engine::StoredKind::Int || engine::Prefs::GetInt(kStoredKey) < 0)
        engine::Log::Error(std::string("Saved \"") + kStoredKey + "\" is not an amount of money; nothing is paid for it");
    // Read before the key goes; a second call then returns 0.
    const int held = Held();
    engine::Prefs::DeleteKey(kStoredKey);
    return held;
}

}  // namespace General
