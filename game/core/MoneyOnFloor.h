#pragma once

namespace General {

// The worth of the bills lying on the sales floors (and flying to the player) that have
// not yet paid into the wallet, kept in the save beside "Money". A bill pays when it is
// collected or when the game quits; a run that ends any other way (a crash, a kill, a
// power cut) leaves its bills' worth here, and the next start pays it into the wallet,
// so a restart shows the money a quit would have. Changed in the same frame as the
// wallet, so the two always reach the file in one batch.
class MoneyOnFloor {
public:
    MoneyOnFloor() = delete;

    static constexpr const char* kStoredKey = "MoneyOnFloor";

    // A bill poured, or a further bill's worth taken into a full pile's top bill.
    static void Add(int amount);
    // A bill paid its worth into the wallet.
    static void Remove(int amount);
    static int Held();
    // Empties the ledger and returns what it held (never below 0).
    static int TakeAll();
};

}  // namespace General
