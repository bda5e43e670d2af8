/*
 * Finds every station in the scene by its component type and hangs a sign under it, with a caption
 * and an icon. BuildStationSigns chooses the words, icon and height for each type, and Sign builds
 * the objects. Nothing looks for signs already there, so a second call would put a second set over
 * the first.
 */
#include "game/scene/factory/BuildStationSigns.h"

#include <algorithm>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/core/PieceType.h"

namespace Scenes {

namespace {
// The least width, in the sign's own units; Sign widens it for long captions.
constexpr float kSignWidth = 2.6f;
constexpr float kSignHeight = 0.55f;

void Sign(engine::GameObject& station, const std::string& caption, const char* icon, float height)
{
    engine::Scene& scene = station.scene();
    engine::GameObject& sign = scene.CreateObject("StationSign", &station);
    // The height is measured from the station's origin, so it has to clear the station's own
    // model: 1.6 over the money mat, 4.4 over the car machine.
    sign.transform().SetLocalPosition({0, height, 0});
    sign.transform().SetRotation(engine::Quat(1, 0, 0, 0));   // upright whichever way the station turns
    auto& canvas = sign.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = {kSignWidth, kSignHeight};
    auto& label = sign.AddComponent<engine::Text>();
    // Caption and font size must be set before the width is measured below. A caption 3.0 wide
    // gives a sign of 3.2, one 2.0 wide keeps the least width of 2.6.
    label.text = caption;
    label.fontSize = 0.36f;
    label.color = {1, 1, 1, 0.95f};
    // A long name ("METAL CAR MACHINE") widens its sign rather than running past it.
    canvas.sizeDelta.x = std::max(kSignWidth, label.Extent(0).x + 0.2f);

    engine::GameObject& iconObject = scene.CreateObject("Icon", &sign);
    auto& rect = iconObject.AddComponent<engine::RectTransform>();
    // Both anchors sit at the middle of the sign's top edge, so the icon stays centred however
    // wide the caption makes the sign. With a centred pivot, the icon's lower edge is 0.42 - 0.36
    // = 0.06 above the sign.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {0.72f, 0.72f};
    rect.SetAnchoredPosition({0, 0.42f});
    auto& image = iconObject.AddComponent<engine::Image>();
    image.sprite = icon;
    image.color = {1, 1, 1, 1};
    // The icon is for show and must not catch clicks or touches meant for something else.
    image.raycastTarget = false;
}

const char* Goods(bool paint) { return paint ? "badge barrel" : "badge box"; }
// The trailing space belongs to the caption, since the station's word is appended straight after
// it.
const char* Line(bool paint) { return paint ? "PAINT " : "METAL "; }
}  // namespace

void BuildStationSigns(engine::Scene& scene)
{
    using General::PieceType;
    // `true` takes in switched-off objects as well; without it the stations of closed areas would
    // get no sign.
    for (auto* pile : scene.FindObjectsOfType<Area::PileArea>(true))
        Sign(pile->gameObject(), std::string(Line(pile->isPaintArea)) + "SCRAP", "badge magnet", 2.6f);
    for (auto* grinder : scene.FindObjectsOfType<Area::GrinderManager>(true))
        Sign(grinder->gameObject(), std::string(Line(grinder->isPaintGrinder)) + "GRINDER", "badge saw", 3.4f);
    for (auto* output : scene.FindObjectsOfType<Area::BoxArea>(true)) {
        // An output carries no paint flag of its own, so the kind of piece decides. Anything other
        // than a paint piece is signed as boxes.
        const bool paint = output->pieceType == PieceType::PaintPiece;
        Sign(output->gameObject(), paint ? "BARRELS" : "BOXES", Goods(paint), 2.4f);
    }
    // The lift, sell and cash signs carry no line name, so they read the same in metal and paint
    // areas.
    for (auto* lift : scene.FindObjectsOfType<Area::ProductBoxArea>(true)) Sign(lift->gameObject(), "LIFT", "badge lift", 2.6f);
    for (auto* machine : scene.FindObjectsOfType<Area::ProductArea>(true))
        Sign(machine->gameObject(), std::string(Line(machine->isPaintArea)) + "CAR MACHINE", "badge car", 4.4f);
    for (auto* sell : scene.FindObjectsOfType<Area::SellArea>(true)) Sign(sell->gameObject(), "SELL", "badge coin", 2.2f);
    for (auto* money : scene.FindObjectsOfType<Area::MoneyArea>(true)) Sign(money->gameObject(), "CASH", "badge coin", 1.6f);
}

}  // namespace Scenes
