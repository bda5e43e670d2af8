#pragma once
#include <cstdint>

namespace General {

// The kinds of sound a component can ask the sound manager for. The first eight are
// the game's original kinds; the rest give each event a player causes or waits for a
// sound of its own.
enum class SoundType : std::int32_t {
    ButtonSound = 0,
    PistolSound = 1,
    RifleSound = 2,
    MoneyEarnSound = 3,     // bills collected
    BackgroundSound = 4,
    HoldingSound = 5,       // a box picked up
    ReleaseSound = 6,       // a box set down
    TrashSound = 7,
    MagnetSound = 8,        // the magnet claims a piece: higher as the load grows
    PourSound = 9,          // a magnet pours its load into a grinder
    GrindSound = 10,        // a grinder makes a box or a barrel
    BoxOutSound = 11,       // a box lands at the box output
    LiftSound = 12,         // the box lift sends a box up to the car
    CarPartSound = 13,      // a box becomes part of the car
    CarFinishedSound = 14,  // the car took its last box
    CarSoldSound = 15,      // a car is sold
    BillsLandSound = 16,    // a bill lands on the money area
    PayTickSound = 17,      // a pay spot takes a step of money: higher as it fills
    PurchaseSound = 18,     // a pay spot reached its amount
    AreaOpenSound = 19,     // a new area opens
    LevelUpSound = 20,      // a level bought: a station, the player, the workers
    PanelOpenSound = 21,
    PanelCloseSound = 22,
    RefusalSound = 23,      // a price that cannot be paid
    AdStartSound = 24,
    AdEndSound = 25,
};

}  // namespace General
