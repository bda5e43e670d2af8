#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}

namespace autopilot {

// One production line as a player sees it on screen: where its machines stand and the
// signs, zones and labels that show what it needs.
struct LineView {
    engine::GameObject* pile = nullptr;
    engine::GameObject* grinder = nullptr;
    engine::GameObject* grinderFull = nullptr;   // the grinder's MAX sign
    engine::GameObject* output = nullptr;        // where boxes or barrels come out
    engine::GameObject* outputPad = nullptr;     // the pad they wait on
    engine::GameObject* lift = nullptr;
    engine::GameObject* liftNeeds = nullptr;     // the lift's "needs boxes" sign
    engine::GameObject* liftFull = nullptr;      // the lift's "full" sign
    engine::GameObject* sellZone = nullptr;      // shown while a car waits to be sold
    engine::GameObject* moneyArea = nullptr;
    bool barrels = false;                        // a paint line: its output is barrels
};

// A spot on the floor that takes money while the player stands on it: its caption says
// what it buys, its label what is still to pay.
struct PaySpotView {
    engine::GameObject* spot = nullptr;
    engine::GameObject* claim = nullptr;   // where to stand
    engine::Text* caption = nullptr;
    engine::Text* remaining = nullptr;
};

// An upgrade panel and the floor zone that opens it: its cards' buy buttons (each
// showing its price or MAX), the free ones a rewarded ad pays, and the button that closes it.
struct PanelView {
    engine::GameObject* zone = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<engine::Button*> buys;
    std::vector<engine::Button*> frees;   // a worker more by an ad first
    engine::Button* done = nullptr;
    engine::Button* hire = nullptr;       // the workers' panel's hire card's buy button
};

// The factory as a player reads it: positions, names, tags, which signs and labels are
// shown, and the loose things (junk, boxes, bills) lying about. It never asks a game
// component anything; it looks at the scene's objects.
class FactoryView {
public:
    // Finds everything again (lines come and go as areas open).
    void Refresh(engine::Scene& scene);

    std::vector<LineView> lines;
    engine::GameObject* player = nullptr;
    engine::GameObject* attractPoint = nullptr;   // where the magnet holds its junk
    engine::GameObject* boxCarrier = nullptr;
    engine::GameObject* barrelCarrier = nullptr;
    engine::GameObject* magnetFull = nullptr;     // the "MAX" label over the player
    engine::GameObject* carrierFull = nullptr;    // the "FULL" label
    engine::GameObject* arrow = nullptr;          // the tutorial's arrow
    engine::Text* wallet = nullptr;               // the money label at the top of the screen
    std::vector<PaySpotView> paySpots;
    std::vector<PanelView> panels;
    engine::GameObject* moneyPile = nullptr;      // the pile a rewarded ad pays out
    engine::Text* moneyPileAmount = nullptr;
    // The parts the last look did not find ("the line of the pile at (3, -12) has no lift",
    // "the player has no magnet"): a line missing a part it needs is left out. Each new
    // set is logged once.
    std::vector<std::string> missing;

    // An amount as the game writes it: "950", "1.50K", "+120", "2.5M".
    static long long ParseAmount(const std::string& text);
    long long Money() const;
    // What a pay spot still asks, or -1 when it shows no amount.
    static long long Remaining(const PaySpotView& spot);
    // What a button's label asks, or -1 (MAX, or no amount).
    static long long Price(const engine::Button& button);
    static bool Pressable(const engine::Button* button);

    static bool Shown(const engine::GameObject* object);
    // An upgrade panel stands open at full size; it is live, scaled to nothing, while closed.
    static bool Open(const PanelView& panel);
    engine::Vec3 PlayerAt() const;
    // Boxes (or barrels) stacked on the player's carrier.
    int Carried(bool barrels) const;
    // Junk hanging on the magnet: all of it, or the metal or paint pieces alone.
    int PiecesOnMagnet() const;
    int PiecesOnMagnet(bool paint) const;
    // Boxes or barrels waiting at a line's output.
    int WaitingAt(const LineView& line) const;
    // Bills lying on a line's money area.
    int BillsAt(const LineView& line) const;
    // The bill nearest to `from` on a line's money area.
    const engine::GameObject* NearestBill(const LineView& line, const engine::Vec3& from) const;

private:
    int Near(const std::vector<engine::GameObject*>& things, const engine::Vec3& at, float reach) const;

    void FindPlayersParts();
    void FindLines(const std::vector<engine::GameObject*>& piles, const std::vector<engine::GameObject*>& grinders,
                   const std::vector<engine::GameObject*>& outputs, const std::vector<engine::GameObject*>& lifts,
                   const std::vector<engine::GameObject*>& sellAreas, const std::vector<engine::GameObject*>& moneyAreas);

    std::vector<engine::GameObject*> metalPieces_, paintPieces_, boxes_, barrels_, bills_;
};

}  // namespace autopilot
