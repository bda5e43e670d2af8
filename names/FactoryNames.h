#pragma once

// The names and tags the factory's builders give the parts of the floor that the
// autopilot finds them by (it reads the scene as a player reads the screen, and includes
// no game header). Builders and autopilot both take them from here, so a part renamed in
// a builder cannot leave the autopilot looking for the old name.
namespace FactoryNames {

// Tags.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kPileTag = "PileArea";
inline constexpr const char* kGrinderTag = "Grinder";
inline constexpr const char* kBoxOutputTag = "BoxArea";
inline constexpr const char* kBarrelOutputTag = "BarrelArea";

// The player's figure and what it carries.
inline constexpr const char* kMagnet = "Magnet";
inline constexpr const char* kAttractPoint = "AttractPoint";   // a child of the magnet
inline constexpr const char* kBoxCarrier = "BoxCarrier";
inline constexpr const char* kBarrelCarrier = "BarrelCarrier";
inline constexpr const char* kCarrierSlot = "Slot";           // + index, a child of a carrier
inline constexpr const char* kMagnetFull = "MaxText";          // "MAX" over the player
inline constexpr const char* kCarrierFull = "BoxMaxText";      // "FULL" over the player

// A production line, pile to money.
inline constexpr const char* kGrinderFull = "MaxSign";
inline constexpr const char* kOutputPad = "Pad";
inline constexpr const char* kBoxLift = "BoxLift";
inline constexpr const char* kBarrelLift = "BarrelLift";
inline constexpr const char* kLiftNeedsBoxes = "NeedBoxesSign";
inline constexpr const char* kLiftFull = "FullSign";
inline constexpr const char* kSellArea = "SellArea";    // + area id
inline constexpr const char* kSellZone = "SellZone";    // a child of the sell area
inline constexpr const char* kMoneyArea = "MoneyArea";  // + area id

// Prefabs whose copies lie on the floor (a copy's name ends in Prefab's clone suffix).
inline constexpr const char* kMetalPiece = "MetalPiece";
inline constexpr const char* kPaintPiece = "PaintPiece";
inline constexpr const char* kBox = "Box";
inline constexpr const char* kPaintBarrel = "PaintBarrel";
inline constexpr const char* kMoneyBill = "MoneyBill";

// Paying, upgrading and the interface.
inline constexpr const char* kPaySpot = "PaySpot";
inline constexpr const char* kPaySpotCaption = "Caption";       // also an upgrade zone's
inline constexpr const char* kPaySpotRemaining = "Remaining";
inline constexpr const char* kPaySpotClaimPoint = "ClaimPoint";
inline constexpr const char* kMoneyPile = "MoneyPile";
inline constexpr const char* kMoneyPileAmount = "AmountLabel";
inline constexpr const char* kPlayerUpgradeZone = "PlayerUpgradeZone";
inline constexpr const char* kWorkerUpgradeZone = "WorkerUpgradeZone";
inline constexpr const char* kPlayerPanel = "CharacterUpgrades";
inline constexpr const char* kWorkerPanel = "StaffUpgrades";
inline constexpr const char* kPanelTitle = "Title";   // the zone's caption, on the panel
inline constexpr const char* kPanelDone = "Done";
inline constexpr const char* kCardBuy = "Buy";
inline constexpr const char* kCardFree = "Free";
inline constexpr const char* kHireCard = "CountCard";   // the workers' panel's card that hires one more
inline constexpr const char* kWallet = "MoneyLabel";
inline constexpr const char* kTutorialArrow = "TutorialArrow";

}  // namespace FactoryNames
