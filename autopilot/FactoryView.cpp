#include "autopilot/FactoryView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace autopilot {

namespace {

using engine::GameObject;
using engine::Vec3;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

GameObject* Child(GameObject* parent, const std::string& name)
{
    if (!parent) return nullptr;
    engine::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().name == name) return &t.GetChild(i)->gameObject();
    return nullptr;
}

float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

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

void FactoryView::Refresh(engine::Scene& scene)
{
    *this = FactoryView{};
    std::vector<GameObject*> piles, grinders, outputs, lifts, sellAreas, moneyAreas, zones, panelObjects;
    for (const auto& owned : scene.objects()) {
        GameObject* o = owned.get();
        const std::string& name = o->name;
        if (name == "TutorialArrow") arrow = o;
        // Panels are closed (hidden) until the player stands in their zone.
        if (EndsWith(name, "Upgrades") && Child(o, "Title") && Child(o, "Done")) panelObjects.push_back(o);
        if (!o->activeInHierarchy()) {
            // Pooled things sleep in their pools until shown; they are looked at again each frame.
            if (name == "MetalPiece(Clone)") metalPieces_.push_back(o);
            else if (name == "PaintPiece(Clone)") paintPieces_.push_back(o);
            else if (name == "Box(Clone)") boxes_.push_back(o);
            else if (name == "PaintBarrel(Clone)") barrels_.push_back(o);
            else if (name == "MoneyBill(Clone)") bills_.push_back(o);
            continue;
        }
        if (name == "MoneyLabel") wallet = o->GetComponent<engine::Text>();
        if (name == "PaySpot") {
            GameObject* caption = Child(o, "Caption");
            GameObject* remaining = Child(o, "Remaining");
            paySpots.push_back({o, Child(o, "ClaimPoint"), caption ? caption->GetComponent<engine::Text>() : nullptr,
                                remaining ? remaining->GetComponent<engine::Text>() : nullptr});
        }
        if (name == "MoneyPile") {
            moneyPile = o;
            GameObject* amount = Child(o, "AmountLabel");
            moneyPileAmount = amount ? amount->GetComponent<engine::Text>() : nullptr;
        }
        if (EndsWith(name, "UpgradeZone")) zones.push_back(o);
        if (o->tag == "Player") player = o;
        else if (o->tag == "PileArea") piles.push_back(o);
        else if (o->tag == "Grinder") grinders.push_back(o);
        else if (o->tag == "BoxArea" || o->tag == "BarrelArea") outputs.push_back(o);
        else if (EndsWith(name, "Lift")) lifts.push_back(o);
        else if (StartsWith(name, "SellArea")) sellAreas.push_back(o);
        else if (StartsWith(name, "MoneyArea")) moneyAreas.push_back(o);
        else if (name == "MetalPiece(Clone)") metalPieces_.push_back(o);
        else if (name == "PaintPiece(Clone)") paintPieces_.push_back(o);
        else if (name == "Box(Clone)") boxes_.push_back(o);
        else if (name == "PaintBarrel(Clone)") barrels_.push_back(o);
        else if (name == "MoneyBill(Clone)") bills_.push_back(o);
    }
    // A panel belongs to the zone whose caption is the panel's title.
    for (GameObject* zone : zones) {
        GameObject* caption = Child(zone, "Caption");
        auto* zoneText = caption ? caption->GetComponent<engine::Text>() : nullptr;
        for (GameObject* panel : panelObjects) {
            auto* title = Child(panel, "Title")->GetComponent<engine::Text>();
            if (!zoneText || !title || zoneText->text != title->text) continue;
            PanelView view{zone, panel, {}, {}, Child(panel, "Done")->GetComponent<engine::Button>()};
            engine::Transform& cards = panel->transform();
            for (int i = 0; i < cards.childCount(); ++i) {
                GameObject* card = &cards.GetChild(i)->gameObject();
                if (GameObject* buy = Child(card, "Buy"); buy && buy->GetComponent<engine::Button>()) view.buys.push_back(buy->GetComponent<engine::Button>());
                if (GameObject* free = Child(card, "Free"); free && free->GetComponent<engine::Button>()) view.frees.push_back(free->GetComponent<engine::Button>());
            }
            panels.push_back(view);
        }
    }
    attractPoint = Child(Child(player, "Magnet"), "AttractPoint");
    boxCarrier = Child(player, "BoxCarrier");
    barrelCarrier = Child(player, "BarrelCarrier");
    magnetFull = Child(player, "MaxText");
    carrierFull = Child(player, "BoxMaxText");

    // A line is read off the floor from its pile: the nearest grinder, the output beside
    // it, the lift after that, then the sales floor the lift's cars drive to.
    for (GameObject* pile : piles) {
        LineView line;
        line.pile = pile;
        line.grinder = NearestTo(grinders, pile);
        line.grinderFull = Child(line.grinder, "MaxSign");
        line.output = NearestTo(outputs, line.grinder);
        line.outputPad = Child(line.output, "Pad");
        line.barrels = line.output && line.output->tag == "BarrelArea";
        line.lift = NearestTo(lifts, line.output);
        line.liftNeeds = Child(line.lift, "NeedBoxesSign");
        line.liftFull = Child(line.lift, "FullSign");
        GameObject* sell = NearestTo(sellAreas, line.lift);
        line.sellZone = Child(sell, "SellZone");
        line.moneyArea = NearestTo(moneyAreas, sell);
        if (line.grinder && line.output && line.lift && line.sellZone && line.moneyArea) lines.push_back(line);
    }
}

long long FactoryView::ParseAmount(const std::string& text)
{
    double value = 0;
    double scale = 1;
    bool digits = false;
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
    return digits ? static_cast<long long>(value * scale + 0.5) : -1;
}

long long FactoryView::Money() const { return wallet ? std::max(0LL, ParseAmount(wallet->text)) : 0; }

long long FactoryView::Remaining(const PaySpotView& spot) { return spot.remaining ? ParseAmount(spot.remaining->text) : -1; }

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

Vec3 FactoryView::PlayerAt() const { return player ? player->transform().position() : Vec3(0); }

int FactoryView::Carried(bool barrels) const
{
    GameObject* carrier = barrels ? barrelCarrier : boxCarrier;
    if (!Shown(carrier)) return 0;
    int shown = 0;
    engine::Transform& t = carrier->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& slot = t.GetChild(i)->gameObject();
        if (StartsWith(slot.name, "Slot") && slot.activeSelf()) ++shown;
    }
    return shown;
}

int FactoryView::Near(const std::vector<GameObject*>& things, const Vec3& at, float reach) const
{
    int count = 0;
    for (const GameObject* o : things)
        if (o->activeInHierarchy() && glm::length(o->transform().position() - at) < reach) ++count;
    return count;
}

int FactoryView::PiecesOnMagnet() const { return PiecesOnMagnet(false) + PiecesOnMagnet(true); }

int FactoryView::PiecesOnMagnet(bool paint) const
{
    return attractPoint ? Near(paint ? paintPieces_ : metalPieces_, attractPoint->transform().position(), 1.2f) : 0;
}

int FactoryView::WaitingAt(const LineView& line) const
{
    // Boxes still riding in on the conveyor stop short of the pad's reach.
    const Vec3 pad = (line.outputPad ? line.outputPad : line.output)->transform().position();
    return Near(line.barrels ? barrels_ : boxes_, pad, 2.6f);
}

int FactoryView::BillsAt(const LineView& line) const { return Near(bills_, line.moneyArea->transform().position(), 3.5f); }

const GameObject* FactoryView::NearestBill(const LineView& line, const Vec3& from) const
{
    const Vec3 area = line.moneyArea->transform().position();
    const GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const GameObject* bill : bills_) {
        if (!bill->activeInHierarchy() || glm::length(bill->transform().position() - area) >= 3.5f) continue;
        const float d = Flat(bill->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = bill;
        }
    }
    return best;
}

}  // namespace autopilot
