/*
 * Turns the scene's objects into a reading of the factory: the player's parts, pay spots, upgrade
 * panels, production lines and loose things. Refresh rebuilds all of it in one pass over the
 * scene, sorting objects by name and tag into lists, then pairs panels with zones and lets
 * FindLines chain the machines by distance. The queries below Refresh work on what it stored, so
 * it has to run first, and again once objects have come or gone. The pointers are borrowed from
 * the scene, which owns the objects. Loose things are stored even while hidden, so the counting
 * methods test visibility and position at the moment they are asked.
 */
#include "autopilot/FactoryView.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "names/FactoryNames.h"

namespace autopilot {

namespace {

using engine::GameObject;
using engine::Vec3;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Finds the first direct child with exactly this name; grandchildren are not searched. A null
// parent gives null, so lookups can be chained without a test at each step.
GameObject* Child(GameObject* parent, const std::string& name)
{
    if (!parent) return nullptr;
    engine::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().name == name) return &t.GetChild(i)->gameObject();
    return nullptr;
}

// Distance on the floor plan, leaving out height, so a tall machine's pivot does not make it seem
// farther away.
float Flat(const Vec3& a, const Vec3& b) { return engine::Math::Magnitude(engine::Vec2(a.x - b.x, a.z - b.z)); }

// Null when there is nothing to measure from or nothing to choose among, which lets a missing
// machine pass down the chain in FindLines. On equal distances the earlier candidate stays,
// because the comparison is strict.
GameObject* NearestTo(const std::vector<GameObject*>& candidates, const GameObject* to)
{
    if (!to) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* c : candidates) {
        const float d = Flat(c->transform().position(), to->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace

namespace {

// What an object's exact name or tag makes it to the autopilot; looked up once per object
// instead of comparing the name with each part's in turn (the late game has 3000 objects).
enum class Part { None, Arrow, Panel, Wallet, PaySpot, MoneyPile, Zone, Lift, MetalPiece, PaintPiece, Box, Barrel, Bill };
// Kept apart from Part because one object has both a name and a tag; Refresh tests the tag first,
// so a tagged object is not also filed as a lift, an area or a loose thing.
enum class Tagged { None, Player, Pile, Grinder, Output };

// Matches the whole name, so one with an extra suffix gives None. The table is static: it is built
// on the first call and then costs one hash lookup per object.
Part PartNamed(const std::string& name)
{
    namespace N = FactoryNames;
    using engine::Prefab;
    // Pooled copies lie on the floor under their prefab's name and the copy suffix.
    static const std::unordered_map<std::string, Part> parts = {
        {N::kTutorialArrow, Part::Arrow},
        {N::kPlayerPanel, Part::Panel},
        {N::kWorkerPanel, Part::Panel},
        {N::kWallet, Part::Wallet},
        {N::kPaySpot, Part::PaySpot},
        {N::kMoneyPile, Part::MoneyPile},
        {N::kPlayerUpgradeZone, Part::Zone},
        {N::kWorkerUpgradeZone, Part::Zone},
        {N::kBoxLift, Part::Lift},
        {N::kBarrelLift, Part::Lift},
        {Prefab::CopyName(N::kMetalPiece), Part::MetalPiece},
        {Prefab::CopyName(N::kPaintPiece), Part::PaintPiece},
        {Prefab::CopyName(N::kBox), Part::Box},
        {Prefab::CopyName(N::kPaintBarrel), Part::Barrel},
        {Prefab::CopyName(N::kMoneyBill), Part::Bill},
    };
    const auto it = parts.find(name);
    return it == parts.end() ? Part::None : it->second;
}

Tagged TagOf(const std::string& tag)
{
    namespace N = FactoryNames;
    // Both output tags fall together here; FindLines reads the tag again to tell a barrel line
    // from a box line.
    static const std::unordered_map<std::string, Tagged> tags = {
        {N::kPlayerTag, Tagged::Player}, {N::kPileTag, Tagged::Pile}, {N::kGrinderTag, Tagged::Grinder},
        {N::kBoxOutputTag, Tagged::Output}, {N::kBarrelOutputTag, Tagged::Output}};
    const auto it = tags.find(tag);
    return it == tags.end() ? Tagged::None : it->second;
}

}  // namespace

// Starts from an empty view each time, so nothing from an earlier scene or a vanished object
// lingers.
void FactoryView::Refresh(engine::Scene& scene)
{
    // Has to be taken out before the view is reset on the next line, or the comparison at the end
    // would find every missing part new and log it on each refresh.
    std::vector<std::string> missingBefore = std::move(missing);
    *this = FactoryView{};
    namespace N = FactoryNames;
    auto loose = [&](Part part, GameObject* o) {
        if (part == Part::MetalPiece) metalPieces_.push_back(o);
        else if (part == Part::PaintPiece) paintPieces_.push_back(o);
        else if (part == Part::Box) boxes_.push_back(o);
        else if (part == Part::Barrel) barrels_.push_back(o);
        else if (part == Part::Bill) bills_.push_back(o);
    };
    // Collected first and matched after the loop, since a machine may come in the scene's list
    // before the one it belongs to.
    std::vector<GameObject*> piles, grinders, outputs, lifts, sellAreas, moneyAreas, zones, panelObjects;
    for (const auto& owned : scene.objects()) {
        GameObject* o = owned.get();
        const std::string& name = o->name;
        const Part part = PartNamed(name);
        // Recorded before the visibility test, so the arrow may be set while hidden; a caller has
        // to ask Shown about it.
        if (part == Part::Arrow) arrow = o;
        // Panels are closed (hidden) until the player stands in their zone.
        if (part == Part::Panel && Child(o, N::kPanelTitle) && Child(o, N::kPanelDone)) panelObjects.push_back(o);
        // Hidden machines, zones and pay spots are not recorded at all, so a line appears only
        // once its parts are shown.
        if (!o->activeInHierarchy()) {
            // Pooled things sleep in their pools until shown; they are looked at again each frame.
            loose(part, o);
            continue;
        }
        if (part == Part::Wallet) wallet = o->GetComponent<engine::Text>();
        if (part == Part::PaySpot) {
            // A spot lacking either label is still listed, with null in its place; Remaining then
            // answers -1.
            GameObject* caption = Child(o, N::kPaySpotCaption);
            GameObject* remaining = Child(o, N::kPaySpotRemaining);
            paySpots.push_back({o, Child(o, N::kPaySpotClaimPoint), caption ? caption->GetComponent<engine::Text>() : nullptr,
                                remaining ? remaining->GetComponent<engine::Text>() : nullptr});
        }
        if (part == Part::MoneyPile) {
            moneyPile = o;
            GameObject* amount = Child(o, N::kMoneyPileAmount);
            moneyPileAmount = amount ? amount->GetComponent<engine::Text>() : nullptr;
        }
        if (part == Part::Zone) zones.push_back(o);
        const Tagged tagged = TagOf(o->tag);
        if (tagged == Tagged::Player) player = o;
        else if (tagged == Tagged::Pile) piles.push_back(o);
        else if (tagged == Tagged::Grinder) grinders.push_back(o);
        else if (tagged == Tagged::Output) outputs.push_back(o);
        else if (part == Part::Lift) lifts.push_back(o);
        else if (StartsWith(name, N::kSellArea)) sellAreas.push_back(o);
        else if (StartsWith(name, N::kMoneyArea)) moneyAreas.push_back(o);
        else loose(part, o);
    }
    // A panel belongs to the zone whose caption is the panel's title.
    for (GameObject* zone : zones) {
        GameObject* caption = Child(zone, N::kPaySpotCaption);
        auto* zoneText = caption ? caption->GetComponent<engine::Text>() : nullptr;
        for (GameObject* panel : panelObjects) {
            auto* title = Child(panel, N::kPanelTitle)->GetComponent<engine::Text>();
            if (!zoneText || !title || zoneText->text != title->text) continue;
            // The braces follow the field order of PanelView, so a field added in the middle would
            // shift them. The hire button stays null unless the loop below meets the hire card.
            PanelView view{zone, panel, {}, {}, Child(panel, N::kPanelDone)->GetComponent<engine::Button>()};
            engine::Transform& cards = panel->transform();
            for (int i = 0; i < cards.childCount(); ++i) {
                GameObject* card = &cards.GetChild(i)->gameObject();
                if (GameObject* buy = Child(card, N::kCardBuy); buy && buy->GetComponent<engine::Button>()) {
                    view.buys.push_back(buy->GetComponent<engine::Button>());
                    if (card->name == N::kHireCard) view.hire = view.buys.back();
                }
                // The hire card's free button goes to the front, the others to the back, so
                // whoever walks the list from the start meets the extra worker first.
                if (GameObject* free = Child(card, N::kCardFree); free && free->GetComponent<engine::Button>()) {
                    auto* button = free->GetComponent<engine::Button>();
                    view.frees.insert(card->name == N::kHireCard ? view.frees.begin() : view.frees.end(), button);
                }
            }
            panels.push_back(view);
        }
    }
    FindPlayersParts();
    FindLines(piles, grinders, outputs, lifts, sellAreas, moneyAreas);
    // Each new set of missing parts is told once: a renamed part would otherwise leave the
    // autopilot idling at a line without a word.
    if (missing != missingBefore)
        for (const std::string& part : missing)
            if (std::find(missingBefore.begin(), missingBefore.end(), part) == missingBefore.end()) engine::Log::Info("autopilot: " + part);
}

// Needs the player found by the scan. A missing magnet is reported twice, once for itself and once
// for its attract point, as that is looked up beneath it.
void FactoryView::FindPlayersParts()
{
    namespace N = FactoryNames;
    if (!player) return;   // not the factory (the loading screen, a demo)
    GameObject* magnet = Child(player, N::kMagnet);
    attractPoint = Child(magnet, N::kAttractPoint);
    boxCarrier = Child(player, N::kBoxCarrier);
    barrelCarrier = Child(player, N::kBarrelCarrier);
    magnetFull = Child(player, N::kMagnetFull);
    carrierFull = Child(player, N::kCarrierFull);
    const std::pair<const GameObject*, const char*> parts[] = {{magnet, N::kMagnet},           {attractPoint, N::kAttractPoint},
                                                               {boxCarrier, N::kBoxCarrier},   {barrelCarrier, N::kBarrelCarrier},
                                                               {magnetFull, N::kMagnetFull},   {carrierFull, N::kCarrierFull}};
    for (const auto& [part, name] : parts)
        if (!part) missing.push_back(std::string("the player has no ") + name);
}

void FactoryView::FindLines(const std::vector<GameObject*>& piles, const std::vector<GameObject*>& grinders,
                            const std::vector<GameObject*>& outputs, const std::vector<GameObject*>& lifts,
                            const std::vector<GameObject*>& sellAreas, const std::vector<GameObject*>& moneyAreas)
{
    namespace N = FactoryNames;
    // A line is read off the floor from its pile: the nearest grinder, the output beside
    // it, the lift after that, then the sales floor the lift's cars drive to.
    for (GameObject* pile : piles) {
        // Each step measures from the machine found just before, not from the pile, so the order
        // matters: one null leaves the later links that hang on it null too. Nothing marks a
        // machine as taken, so two piles may settle on the same one.
        LineView line;
        line.pile = pile;
        line.grinder = NearestTo(grinders, pile);
        line.grinderFull = Child(line.grinder, N::kGrinderFull);
        line.output = NearestTo(outputs, line.grinder);
        line.outputPad = Child(line.output, N::kOutputPad);
        line.barrels = line.output && line.output->tag == N::kBarrelOutputTag;
        line.lift = NearestTo(lifts, line.output);
        line.liftNeeds = Child(line.lift, N::kLiftNeedsBoxes);
        line.liftFull = Child(line.lift, N::kLiftFull);
        GameObject* sell = NearestTo(sellAreas, line.lift);
        line.sellZone = Child(sell, N::kSellZone);
        line.moneyArea = NearestTo(moneyAreas, sell);
        // (The output's pad is drawn only without the conveyor model: its output stands in.)
        const std::pair<const GameObject*, const char*> parts[] = {
            {line.grinder, "grinder"},   {line.grinderFull, N::kGrinderFull}, {line.output, "output"},
            {line.lift, "lift"},         {line.liftNeeds, N::kLiftNeedsBoxes}, {line.liftFull, N::kLiftFull},
            {sell, "sell area"},         {line.sellZone, N::kSellZone},       {line.moneyArea, "money area"}};
        // The position tells apart lines missing the same part. It is rounded to whole units,
        // which also keeps the message the same from one refresh to the next.
        const Vec3 at = pile->transform().position();
        char where[64];
        std::snprintf(where, sizeof where, "the line of the pile at (%.0f, %.0f) has no ", at.x, at.z);
        for (const auto& [part, name] : parts)
            if (!part) missing.push_back(where + std::string(name));
        // Stricter than the report above in one way and looser in another: these five must be
        // there, as other methods use some of them unchecked, while a missing sign or pad is only
        // reported and stays null in the line.
        if (line.grinder && line.output && line.lift && line.sellZone && line.moneyArea) lines.push_back(line);
    }
}

// Reads digits, one decimal point and a K, M or B; other characters are skipped, so "+120" gives
// 120. "MAX" sets a scale by its M but holds no digit, and gives -1.
long long FactoryView::ParseAmount(const std::string& text)
{
    double value = 0;
    double scale = 1;
    bool digits = false;
    // Zero until a point is met, then the worth of the next digit. "1.50K" goes 1, then 1 + 5 *
    // 0.1 = 1.5, then adds 0 * 0.01, and the K makes it 1500.
    double fraction = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (fraction > 0) {
                value += (c - '0') * fraction;
                fraction /= 10;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.') {
            fraction = 0.1;
        } else if (c == 'K' || c == 'k') {
            scale = 1e3;
        } else if (c == 'M' || c == 'm') {
            scale = 1e6;
        } else if (c == 'B' || c == 'b') {
            scale = 1e9;
        }
    }
    // Adding a half rounds to the nearest whole amount, where a plain cast could lose one to a
    // product just below it.
    return digits ? static_cast<long long>(value * scale + 0.5) : -1;
}

// An unreadable label counts as no money instead of -1.
long long FactoryView::Money() const { return wallet ? std::max(0LL, ParseAmount(wallet->text)) : 0; }

long long FactoryView::Remaining(const PaySpotView& spot) { return spot.remaining ? ParseAmount(spot.remaining->text) : -1; }

// Reads the first child that has a text, and no other, so a label placed before the price would be
// taken for it.
long long FactoryView::Price(const engine::Button& button)
{
    engine::Transform& t = const_cast<engine::Button&>(button).transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* label = t.GetChild(i)->gameObject().GetComponent<engine::Text>()) return ParseAmount(label->text);
    return -1;
}

bool FactoryView::Pressable(const engine::Button* button)
{
    return button && button->interactable && button->isActiveAndEnabled() && button->gameObject().activeInHierarchy();
}

bool FactoryView::Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

bool FactoryView::Open(const PanelView& panel)
{
    // The small tolerance allows for rounding in the scale; a panel at half size still counts as
    // closed.
    return Shown(panel.panel) && panel.panel->transform().localScale().x >= 0.999f;
}

// Gives the origin when there is no player, which looks like a real position, so check the player
// first where that matters.
Vec3 FactoryView::PlayerAt() const { return player ? player->transform().position() : Vec3(0); }

int FactoryView::Carried(bool barrels) const
{
    GameObject* carrier = barrels ? barrelCarrier : boxCarrier;
    // A slot's own flag can stay on while its carrier is hidden, so the carrier is tested before
    // its slots are counted.
    if (!Shown(carrier)) return 0;
    int shown = 0;
    engine::Transform& t = carrier->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& slot = t.GetChild(i)->gameObject();
        if (StartsWith(slot.name, FactoryNames::kCarrierSlot) && slot.activeSelf()) ++shown;
    }
    return shown;
}

// Skips hidden things, because the lists also hold pooled ones. Unlike Flat, the distance includes
// height, and a thing exactly at the reach is left out.
int FactoryView::Near(const std::vector<GameObject*>& things, const Vec3& at, float reach) const
{
    int count = 0;
    for (const GameObject* o : things)
        if (o->activeInHierarchy() && engine::Math::Magnitude(o->transform().position() - at) < reach) ++count;
    return count;
}

int FactoryView::PiecesOnMagnet() const { return PiecesOnMagnet(false) + PiecesOnMagnet(true); }

// Position alone decides: a shown piece within 1.2 of the attract point counts, whether or not it
// is held.
int FactoryView::PiecesOnMagnet(bool paint) const
{
    return attractPoint ? Near(paint ? paintPieces_ : metalPieces_, attractPoint->transform().position(), 1.2f) : 0;
}

// Falls back on the output when there is no pad, and relies on FindLines keeping only lines that
// have an output.
int FactoryView::WaitingAt(const LineView& line) const
{
    // Boxes still riding in on the conveyor stop short of the pad's reach.
    const Vec3 pad = (line.outputPad ? line.outputPad : line.output)->transform().position();
    return Near(line.barrels ? barrels_ : boxes_, pad, 2.6f);
}

// The reach has to stay equal to the one in NearestBill, so that a count above zero means a bill
// can be found there.
int FactoryView::BillsAt(const LineView& line) const { return Near(bills_, line.moneyArea->transform().position(), 3.5f); }

// Null when no bill is shown within reach of the money area. Belonging to the area is judged with
// height, but the nearest is chosen by floor distance, as that is what the player walks.
const GameObject* FactoryView::NearestBill(const LineView& line, const Vec3& from) const
{
    const Vec3 area = line.moneyArea->transform().position();
    const GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const GameObject* bill : bills_) {
        if (!bill->activeInHierarchy() || engine::Math::Magnitude(bill->transform().position() - area) >= 3.5f) continue;
        const float d = Flat(bill->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = bill;
        }
    }
    return best;
}

}  // namespace autopilot
