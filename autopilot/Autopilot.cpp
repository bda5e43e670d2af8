#include "autopilot/Autopilot.h"

#include "engine/loop/Application.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace autopilot {

namespace {
using engine::Vec3;

constexpr double kRefreshEvery = 3.0;   // game seconds between two fresh looks at the whole factory
constexpr float kBinSide = 2.9f;        // just outside a pile's bin walls
constexpr float kPourDistance = 2.4f;   // in front of a grinder, on its pile's side
constexpr long long kShoppingMoney = 100;   // worth a walk to an upgrade panel
constexpr double kShopEvery = 60;           // game seconds between two visits
constexpr int kLoadsPerTurn = 3;        // loads taken to one line's lift before the next line's turn
constexpr double kBillsWait = 1.5;      // in a money area with bills still lying there: the entry did not count
constexpr float kStepOut = 3.2f;        // from a money area's middle, clear of its floor

Vec3 At(const engine::GameObject* o) { return o->transform().position(); }
float Flat(const Vec3& a, const Vec3& b) { return engine::Math::Magnitude(engine::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

const char* Autopilot::Name(Errand errand)
{
    switch (errand) {
        case Errand::None: return "none";
        case Errand::Collect: return "collect";
        case Errand::Pour: return "pour";
        case Errand::Fetch: return "fetch";
        case Errand::Deliver: return "deliver";
        case Errand::Sell: return "sell";
        case Errand::Bills: return "bills";
        case Errand::Pay: return "pay";
        case Errand::Pile: return "pile";
        case Errand::Shop: return "shop";
    }
    return "?";
}

void Autopilot::LateFrame()
{
    const double dt = engine::Time::deltaTimeAsDouble();
    engine::Scene& scene = engine::Application::current().scene();
    // A new scene's floor is mapped from its first frame on, a tile a frame: done in a second
    // or two, while the autopilot takes its first look round.
    bool mapped = false;
    if (&scene != mappedScene_) {
        map_.Build(scene, true);
        mappedScene_ = &scene;
        walker_.Reset();
        mapped = true;
    }
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshEvery) {
        view_.Refresh(scene);
        sinceRefresh_ = 0;
        // A new area brings new walls: map the floor again (the tiles it changed, a tile
        // a frame; the walk goes on over the old map until they are done).
        remap_ = remap_ || view_.lines.size() != mappedLines_;
        mappedLines_ = view_.lines.size();
    } else if (remap_ && !mapped) {   // not in the same frame as the look round
        map_.Build(scene);
        walker_.Reset();
        remap_ = false;
    } else if (!mapped && map_.Step()) {
        walker_.Reset();
    }
    if (!view_.player || view_.lines.empty()) {
        stick_.Release();
        return;
    }
    clicker_.Step();
    WatchMagnet();
    WatchOrCloseAd();
    if (!Stick::Usable()) {   // the camera or an ad is showing something: wait, as a player does
        stick_.Release();
        return;
    }
    phaseTime_ += dt;
    errandTime_ += dt;
    if (errand_ == Errand::None || line_ >= int(view_.lines.size()) || spot_ >= int(view_.paySpots.size()) || !Go()) {
        Choose();
        if (errand_ != Errand::None) Go();
        else stick_.Release();
    }
}

void Autopilot::Begin(Errand errand, int line)
{
    errand_ = errand;
    line_ = line;
    phase_ = 0;
    phaseTime_ = errandTime_ = quietTime_ = 0;
    walker_.Reset();
}

void Autopilot::NextPhase()
{
    ++phase_;
    phaseTime_ = quietTime_ = 0;
    walker_.Reset();
}

void Autopilot::WatchMagnet()
{
    const int metal = view_.PiecesOnMagnet(false);
    const int paint = view_.PiecesOnMagnet(true);
    if (metal + paint == 0) magnetKind_ = -1;
    else if (magnetKind_ < 0) magnetKind_ = paint > metal ? 1 : 0;
}

int Autopilot::PourLine(int preferred) const { return magnetKind_ < 0 ? -1 : LineFor(magnetKind_ == 1, preferred); }

int Autopilot::LineFor(bool barrels, int preferred) const
{
    if (preferred >= 0 && preferred < int(view_.lines.size()) && view_.lines[size_t(preferred)].barrels == barrels) return preferred;
    for (size_t i = 0; i < view_.lines.size(); ++i)
        if (view_.lines[i].barrels == barrels) return int(i);
    return -1;
}

void Autopilot::Choose()
{
    errand_ = Errand::None;
    const Vec3 at = view_.PlayerAt();
    const int lines = int(view_.lines.size());
    // What is in hand goes where it belongs first.
    for (bool barrels : {false, true}) {
        if (view_.Carried(barrels) == 0) continue;
        const int line = LineFor(barrels, fetchedAt_);
        if (line >= 0) return Begin(Errand::Deliver, line);
    }
    if (const int line = PourLine(collectedAt_); line >= 0) return Begin(Errand::Pour, line);

    // A car waiting to be sold, then bills lying about: the nearest first.
    int nearest = -1;
    for (int i = 0; i < lines; ++i)
        if (FactoryView::Shown(view_.lines[size_t(i)].sellZone) &&
            (nearest < 0 || Flat(At(view_.lines[size_t(i)].sellZone), at) < Flat(At(view_.lines[size_t(nearest)].sellZone), at)))
            nearest = i;
    if (nearest >= 0) return Begin(Errand::Sell, nearest);
    for (int i = 0; i < lines; ++i)
        if (view_.BillsAt(view_.lines[size_t(i)]) > 0) return Begin(Errand::Bills, i);

    // Money in hand buys what a pay spot offers, the cheapest first.
    if (const int spot = AffordableSpot(); spot >= 0) {
        spot_ = spot;
        spotAsked_ = FactoryView::Remaining(view_.paySpots[size_t(spot)]);
        return Begin(Errand::Pay, line_);
    }
    // Now and then, with money in hand, the upgrade panels in turn.
    if (!view_.panels.empty() && engine::Time::timeAsDouble() >= nextShop_ && view_.Money() >= kShoppingMoney)
        return Begin(Errand::Shop, line_);
    // The money pile pays for watching an ad.
    if (FactoryView::Shown(view_.moneyPile) && view_.moneyPileAmount && FactoryView::ParseAmount(view_.moneyPileAmount->text) > 0 &&
        engine::Time::timeAsDouble() >= nextPile_)
        return Begin(Errand::Pile, line_);

    // Then a line's turn, from the one whose turn it is (the longest waiting when its turn began).
    const int first = turn_ % lines;
    for (int k = 0; k < lines; ++k) {
        const int i = (first + k) % lines;
        const LineView& line = view_.lines[size_t(i)];
        if (FactoryView::Shown(line.liftFull)) continue;   // its car has all it needs
        const int waiting = view_.WaitingAt(line);
        const bool grinderFull = FactoryView::Shown(line.grinderFull);
        // Boxes first: a magnet full of junk at a full grinder could never be emptied,
        // and the carrier cannot come out while the magnet holds junk.
        if (waiting > 0) return Begin(Errand::Fetch, i);
        if (!grinderFull) return Begin(Errand::Collect, i);
    }
}

int Autopilot::LongestWaiting(int except) const
{
    int best = -1;
    double oldest = 0;
    for (size_t i = 0; i < view_.lines.size(); ++i) {
        if (int(i) == except && view_.lines.size() > 1) continue;
        const auto served = servedAt_.find(view_.lines[i].pile);
        const double at = served == servedAt_.end() ? -1 : served->second;
        if (best < 0 || at < oldest) {
            best = int(i);
            oldest = at;
        }
    }
    return best < 0 ? 0 : best;
}

void Autopilot::Served(const LineView& line) { servedAt_[line.pile] = engine::Time::timeAsDouble(); }

int Autopilot::AffordableSpot() const
{
    const long long money = view_.Money();
    int best = -1;
    long long cheapest = 0;
    for (size_t i = 0; i < view_.paySpots.size(); ++i) {
        const PaySpotView& spot = view_.paySpots[i];
        const long long asked = FactoryView::Remaining(spot);
        if (!FactoryView::Shown(spot.spot) || !spot.claim || asked <= 0 || asked > money) continue;
        if (best < 0 || asked < cheapest) {
            best = int(i);
            cheapest = asked;
        }
    }
    return best;
}

void Autopilot::WatchOrCloseAd()
{
    auto* ads = engine::Application::current().findSystem<engine::AdMediation>();
    if (!ads) return;
    const auto shown = ads->shownAd();
    if (shown && shown->format == engine::AdFormat::Interstitial) ads->CloseShownAd();
}

bool Autopilot::Go()
{
    const LineView& line = view_.lines[size_t(line_)];
    switch (errand_) {
        case Errand::Collect: return Collect(line);
        case Errand::Pour: return Pour(line);
        case Errand::Fetch: return Fetch(line);
        case Errand::Deliver: return Deliver(line);
        case Errand::Sell: return Sell(line);
        case Errand::Bills: return Bills(line);
        case Errand::Pay: return Pay();
        case Errand::Pile: return Pile();
        case Errand::Shop: return Shop();
        case Errand::None: return false;
    }
    return false;
}

bool Autopilot::Collect(const LineView& line)
{
    // Round the bin side by side, reaching in with the magnet from each, until it is full.
    static const Vec3 kSides[] = {{0, 0, kBinSide}, {-kBinSide, 0, 0}, {0, 0, -kBinSide}, {kBinSide, 0, 0}};
    const Vec3 at = view_.PlayerAt();
    const Vec3 pile = At(line.pile);
    // Walking past an output brings the carrier out and puts the magnet away: take what
    // it picked up where it belongs first.
    if (view_.Carried(false) + view_.Carried(true) > 0) {
        stick_.Release();
        return false;
    }
    if (FactoryView::Shown(view_.magnetFull) || errandTime_ > 40) {
        stick_.Release();
        const int line = PourLine(line_);
        if (line < 0) return false;
        collectedAt_ = line;
        Begin(Errand::Pour, line);
        return true;
    }
    if (phase_ == 0) {
        if (walker_.Toward(at, pile + kSides[side_], 0.5f, stick_) || phaseTime_ > 8 || walker_.stuckSeconds() > 2.5) NextPhase();
    } else {
        Walker::Push(at, pile, stick_);
        if (view_.PiecesOnMagnet() > 0) collectedAt_ = line_;
        if (phaseTime_ > 1.5) {
            side_ = (side_ + 1) % 4;
            phase_ = -1;
            NextPhase();
        }
    }
    return true;
}

bool Autopilot::Pour(const LineView& line)
{
    const Vec3 at = view_.PlayerAt();
    const Vec3 grinder = At(line.grinder);
    Vec3 toPile = At(line.pile) - grinder;
    toPile.y = 0;
    const Vec3 front = grinder + (engine::Math::Magnitude(toPile) > 0.1f ? engine::Math::UnitVector(toPile) : Vec3(-1, 0, 0)) * kPourDistance;
    if (phase_ == 0) {
        if (walker_.Toward(at, front, 0.5f, stick_) || phaseTime_ > 12 || walker_.stuckSeconds() > 3) {
            NextPhase();
            piecesAtPour_ = view_.PiecesOnMagnet();
        }
        return true;
    }
    // Into its zone, then stand while the magnet pours.
    if (Flat(at, grinder) > 1.6f) Walker::Push(at, grinder, stick_);
    else stick_.Release();
    quietTime_ = view_.PiecesOnMagnet() == 0 ? quietTime_ + engine::Time::deltaTimeAsDouble() : 0;
    if (quietTime_ > 0.4 || phaseTime_ > 8) {
        if (quietTime_ > 0.4) collectedAt_ = -1;
        // Nothing went in though the other kind hangs on the magnet too: it was taken
        // first after all, so its grinder is tried next.
        else if (view_.PiecesOnMagnet() >= piecesAtPour_ && view_.PiecesOnMagnet(magnetKind_ != 1) > 0) magnetKind_ = 1 - magnetKind_;
        stick_.Release();
        return false;
    }
    return true;
}

bool Autopilot::Fetch(const LineView& line)
{
    const Vec3 at = view_.PlayerAt();
    const Vec3 pad = At(line.outputPad ? line.outputPad : line.output);
    const int carried = view_.Carried(line.barrels);
    if (phase_ == 0) {
        if (walker_.Toward(at, pad, 0.6f, stick_) || phaseTime_ > 12 || walker_.stuckSeconds() > 3) NextPhase();
        return true;
    }
    stick_.Release();
    const bool full = FactoryView::Shown(view_.carrierFull);
    const bool nothingMore = carried > 0 && view_.WaitingAt(line) == 0 && phaseTime_ > 1.5;
    if (full || nothingMore || phaseTime_ > 10 || (carried == 0 && phaseTime_ > 5)) {
        if (carried > 0) {
            fetchedAt_ = line_;
            Begin(Errand::Deliver, line_);
            return true;
        }
        return false;
    }
    return true;
}

bool Autopilot::Deliver(const LineView& line)
{
    const Vec3 at = view_.PlayerAt();
    const Vec3 lift = At(line.lift);
    if (phase_ == 0) {
        if (walker_.Toward(at, lift, 0.5f, stick_) || phaseTime_ > 15 || walker_.stuckSeconds() > 3) NextPhase();
        return true;
    }
    Walker::Push(at, lift, stick_);
    quietTime_ = view_.Carried(line.barrels) == 0 ? quietTime_ + engine::Time::deltaTimeAsDouble() : 0;
    if (quietTime_ > 0.3 || phaseTime_ > 8) {
        stick_.Release();
        if (quietTime_ > 0.3) {
            fetchedAt_ = -1;
            Served(line);
        }
        // A line's car may be sold at its desk without the player: after a few loads, or
        // once its car has all it needs, the turn goes to the line that waited longest.
        if (++deliveries_ >= kLoadsPerTurn || FactoryView::Shown(line.liftFull)) {
            turn_ = LongestWaiting(line_);
            deliveries_ = 0;
        }
        return false;
    }
    return true;
}

bool Autopilot::Sell(const LineView& line)
{
    const Vec3 at = view_.PlayerAt();
    if (!FactoryView::Shown(line.sellZone) || errandTime_ > 15) {
        stick_.Release();
        Served(line);
        turn_ = LongestWaiting(line_);   // a car done: the longest waiting line's turn
        deliveries_ = 0;
        return false;
    }
    if (walker_.Toward(at, At(line.sellZone), 0.35f, stick_)) stick_.Release();   // stand in the zone while it sells
    return true;
}

bool Autopilot::Bills(const LineView& line)
{
    const Vec3 at = view_.PlayerAt();
    const engine::GameObject* bill = view_.NearestBill(line, at);
    if (!bill || errandTime_ > 12) {
        stick_.Release();
        return false;
    }
    const Vec3 area = At(line.moneyArea);
    if (phase_ == 0) {
        if (walker_.Toward(at, area, 1.2f, stick_) || phaseTime_ > 12) NextPhase();
        return true;
    }
    if (phase_ == 1) {
        Walker::Push(at, At(bill), stick_);
        // Walked in while a sale was still pouring: the area gives only to a player who
        // comes in after the pour, so step out and come back.
        if (phaseTime_ > kBillsWait) {
            Vec3 away = at - area;
            away.y = 0;
            stepOut_ = area + (engine::Math::Magnitude(away) > 0.1f ? engine::Math::UnitVector(away) : Vec3(1, 0, 0)) * kStepOut;
            NextPhase();
        }
        return true;
    }
    if (walker_.Toward(at, stepOut_, 0.3f, stick_) || phaseTime_ > 4 || walker_.stuckSeconds() > 1.5) {
        phase_ = -1;
        NextPhase();
    }
    return true;
}

bool Autopilot::Pay()
{
    const PaySpotView& spot = view_.paySpots[size_t(spot_)];
    const long long asked = FactoryView::Remaining(spot);
    // Done when it is bought (the spot goes, or asks the next level's price), the wallet
    // is empty, or it stops taking money.
    if (!FactoryView::Shown(spot.spot) || asked <= 0 || asked > spotAsked_ || view_.Money() <= 0 || errandTime_ > 25) {
        stick_.Release();
        spot_ = -1;
        return false;
    }
    if (walker_.Toward(view_.PlayerAt(), At(spot.claim), 0.3f, stick_)) stick_.Release();
    return true;
}

bool Autopilot::Pile()
{
    const Vec3 pile = At(view_.moneyPile);
    auto* ads = engine::Application::current().findSystem<engine::AdMediation>();
    const bool adOn = ads && ads->shownAd().has_value();
    if (!FactoryView::Shown(view_.moneyPile) || errandTime_ > 20 || (adOn && phase_ == 0)) {
        stick_.Release();
        nextPile_ = engine::Time::timeAsDouble() + 45;   // not again straight away
        return false;
    }
    if (walker_.Toward(view_.PlayerAt(), pile, 0.3f, stick_)) stick_.Release();   // stand in the ring while it fills
    return true;
}

bool Autopilot::Shop()
{
    const PanelView& panel = view_.panels[size_t(panel_ % int(view_.panels.size()))];
    auto leave = [&] {
        stick_.Release();
        nextShop_ = engine::Time::timeAsDouble() + kShopEvery;
        ++panel_;
        return false;
    };
    if (errandTime_ > 20) return leave();
    if (phase_ == 0) {
        if (walker_.Toward(view_.PlayerAt(), At(panel.zone), 0.5f, stick_) || phaseTime_ > 15) NextPhase();
        return true;
    }
    stick_.Release();
    if (!FactoryView::Open(panel)) return phase_ == 1 && phaseTime_ < 3 ? true : leave();   // it opens as the figure stands in the zone
    if (phase_ == 1) NextPhase();                                             // open: from now on its closing ends the visit
    if (clicker_.busy() || phaseTime_ < 0.5) return true;                      // a moment to read the cards
    // A free card first (an ad pays it; a worker more the first of them), then a worker
    // more, then the cheapest card the wallet covers.
    for (engine::Button* free : panel.frees)
        if (FactoryView::Pressable(free) && clicker_.Click(*free)) {
            phaseTime_ = 0;
            return true;
        }
    auto covered = [&](const engine::Button* buy) {
        const long long price = FactoryView::Price(*buy);
        return FactoryView::Pressable(buy) && price > 0 && price <= view_.Money();
    };
    engine::Button* pick = panel.hire && covered(panel.hire) ? panel.hire : nullptr;
    if (!pick)
        for (engine::Button* buy : panel.buys)
            if (covered(buy) && (!pick || FactoryView::Price(*buy) < FactoryView::Price(*pick))) pick = buy;
    if (pick) {
        clicker_.Click(*pick);
        phaseTime_ = 0.2;   // the next look after the panel has taken the purchase
        return true;
    }
    // Nothing more to buy: close the panel (it lies over the stick) and go back to work.
    if (FactoryView::Pressable(panel.done)) clicker_.Click(*panel.done);
    return true;
}

}  // namespace autopilot
