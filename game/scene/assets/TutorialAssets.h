#pragma once
#include <string>
#include <vector>

#include "game/core/PieceType.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;
struct LineAssets;

// The places a tutorial step can point at. Each is something a component notices the
// player finish there, so every step has a completer.
enum class TutorialTarget { Pile, Grinder, Output, Lift, SellZone, MoneyArea, Desk, CarUpgrade };

// One authored step, its target already tied to the line it stands on.
struct TutorialStepAsset {
    std::string name;   // as authored, e.g. "metal lift"
    TutorialTarget target = TutorialTarget::Pile;
    General::PieceType kind = General::PieceType::MetalPiece;
    int areaID = 0;     // the first line of that kind
    std::string hint;   // empty: no hint panel
    int neededCar = 0;
    float cameraTimer = 0;
    float distance = 0;
};

// The first-minutes tutorial, read from the tuning document: its steps in order.
struct TutorialAssets {
    std::vector<TutorialStepAsset> steps;

    // Reads "tutorial" ([{"target", "hint", "neededCar", "cameraSeconds", "distance"}]).
    // A target is a line kind and a place, "metal pile" or "paint sell zone" (places:
    // pile, grinder, output, lift, sell zone, money area, desk (its pay spot), car upgrade),
    // and names the first line of
    // that kind in `lines`. Throws AssetError naming the field for an unknown target, a
    // kind without a line, or a target named twice (its completer ends one step only).
    static TutorialAssets Read(const JsonNode& tuning, const LineAssets& lines);
};

}  // namespace Scenes
