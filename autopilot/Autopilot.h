#pragma once
#include <map>
#include <string>

#include "autopilot/Clicker.h"
#include "autopilot/FactoryView.h"
#include "autopilot/FloorMap.h"
#include "autopilot/Stick.h"
#include "autopilot/Walker.h"
#include "engine/systems/System.h"

namespace autopilot {

// Plays the factory like a person: it looks at the scene as a player sees it (where the
// machines stand, which signs, zones and labels are shown, what lies about) and acts
// only through the floating joystick. At the end of every frame it picks up or goes on
// with one errand — fill the magnet at a pile, pour it into the grinder, take the boxes
// from the output to the lift, sell the finished car, pick up the bills — serving the
// line whose car machine has waited longest, so every open line keeps selling.
//
// Made by the application (`--autoplay`), it plays headless and in the window alike.
class Autopilot : public engine::System {
public:
    Order order() const override { return Order::Player; }
    enum class Errand { None, Collect, Pour, Fetch, Deliver, Sell, Bills, Pay, Pile, Shop };

    void LateFrame() override;
    void Shutdown() override { stick_.Release(); }

    Errand errand() const { return errand_; }
    static const char* Name(Errand errand);
    const FactoryView& view() const { return view_; }

private:
    void Choose();
    void Begin(Errand errand, int line);
    // One frame of the errand; false once it is over.
    bool Go();
    bool Collect(const LineView& line);
    bool Pour(const LineView& line);
    bool Fetch(const LineView& line);
    bool Deliver(const LineView& line);
    bool Sell(const LineView& line);
    bool Bills(const LineView& line);
    bool Pay();
    bool Pile();
    bool Shop();
    // Closes an ad that only shows itself (as a player taps its cross); one that pays is watched.
    void WatchOrCloseAd();
    int AffordableSpot() const;
    // The line whose machine was last served longest ago (a line never served first), but
    // `except` while another line is there.
    int LongestWaiting(int except) const;
    void Served(const LineView& line);
    void NextPhase();
    void WatchMagnet();
    // The line whose grinder takes the load on the magnet, or -1.
    int PourLine(int preferred) const;
    int LineFor(bool barrels, int preferred) const;

    FactoryView view_;
    FloorMap map_;
    size_t mappedLines_ = 0;   // lines standing when the floor was mapped
    const engine::Scene* mappedScene_ = nullptr;   // the scene whose floor is mapped
    bool remap_ = false;                           // the lines changed: map the floor again
    Stick stick_;
    Clicker clicker_;
    Walker walker_{map_};
    Errand errand_ = Errand::None;
    int line_ = 0;
    int phase_ = 0;
    double phaseTime_ = 0;    // game seconds in this phase of the errand
    double errandTime_ = 0;   // and in the whole errand
    double quietTime_ = 0;    // seconds the thing waited for has been done
    int side_ = 0;            // the side of the pile's bin it reaches in from
    int collectedAt_ = -1;    // the line whose junk is on the magnet
    // The kind of junk the magnet took first (1 paint, 0 metal; -1 while it is empty): a
    // load picked up from both piles pours only into that kind's grinder.
    int magnetKind_ = -1;
    int piecesAtPour_ = 0;    // pieces on the magnet when it reached the grinder
    int fetchedAt_ = -1;      // the line whose boxes are carried
    int turn_ = 0;            // the line whose turn it is
    std::map<const engine::GameObject*, double> servedAt_;   // by the line's pile: game time of its last load or sale
    int deliveries_ = 0;      // loads taken to that line's lift
    int spot_ = -1;           // the pay spot being paid into
    long long spotAsked_ = 0; // what it asked when the errand began
    engine::Vec3 stepOut_{0}; // just off the money area being collected, to walk in again
    double nextPile_ = 0;     // game time from which the money pile is worth a walk again
    int panel_ = 0;           // the upgrade panel visited next
    double nextShop_ = 30;    // game time of the next visit to an upgrade panel
    double sinceRefresh_ = 1e9;
};

}  // namespace autopilot
