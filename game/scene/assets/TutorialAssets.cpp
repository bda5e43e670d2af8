/*
 * Reads the tutorial's steps in order and ties each authored target to a production line.
 * ReadTarget splits the target text into a line kind and a place, then looks for a line of that
 * kind, so LineAssets has to be read first.
 */
#include "game/scene/assets/TutorialAssets.h"

#include <limits>
#include <map>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/assets/LineAssets.h"

namespace Scenes {

namespace {
const std::map<std::string, TutorialTarget> kPlaces = {
    {"pile", TutorialTarget::Pile},   {"grinder", TutorialTarget::Grinder},     {"output", TutorialTarget::Output},
    {"lift", TutorialTarget::Lift},   {"sell zone", TutorialTarget::SellZone},  {"money area", TutorialTarget::MoneyArea},
    {"desk", TutorialTarget::Desk},   {"car upgrade", TutorialTarget::CarUpgrade},
};

void ReadTarget(const JsonNode& n, const LineAssets& lines, TutorialStepAsset& step)
{
    step.name = n.String();
    // Splits at the first space only, since a place may hold spaces itself: "metal sell zone"
    // gives the kind "metal" and the place "sell zone". Text without a space has no place and is
    // refused below.
    const size_t space = step.name.find(' ');
    const std::string kind = step.name.substr(0, space);
    const auto place = space == std::string::npos ? kPlaces.end() : kPlaces.find(step.name.substr(space + 1));
    if ((kind != "metal" && kind != "paint") || place == kPlaces.end())
        n.Fail("unknown target \"" + step.name + "\"; expected \"metal\" or \"paint\" and one of: pile, grinder, output, lift, sell zone, money area, desk, car upgrade");
    step.target = place->second;
    step.kind = kind == "paint" ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
    // List order decides: with two metal lines, a metal target takes the area number of the one
    // listed first.
    for (const LineSpot& spot : lines.lines)
        if (spot.kind == step.kind) {
            step.areaID = spot.areaID;
            return;
        }
    n.Fail("no " + kind + " line in productionLines.lines");
}
}  // namespace

TutorialAssets TutorialAssets::Read(const JsonNode& tuning, const LineAssets& lines)
{
    TutorialAssets a;
    JsonNode steps = tuning["tutorial"];
    std::map<std::string, size_t> named;
    for (size_t i = 0; i < steps.size(); ++i) {
        JsonNode n = steps[i];
        TutorialStepAsset step;
        ReadTarget(n["target"], lines, step);
        // emplace leaves an existing entry untouched, so `earlier` still holds the index of the
        // first step with this name. The message counts from 0.
        auto [earlier, fresh] = named.emplace(step.name, i);
        if (!fresh) n["target"].Fail("\"" + step.name + "\" is already step " + std::to_string(earlier->second) + "; its completer ends one step");
        step.hint = n["hint"].String();
        step.neededCar = n["neededCar"].Int(0, std::numeric_limits<int>::max());
        step.cameraTimer = n["cameraSeconds"].Float(0, 60);
        step.distance = n["distance"].Float(0, 1000);
        a.steps.push_back(step);
    }
    return a;
}

}  // namespace Scenes
