#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
}
namespace Area {
class CarController;
class GrinderManager;
class PileArea;
class ProductArea;
class ProductBoxArea;
}  // namespace Area
namespace Player {
class BoxCarryController;
class MagnetController;
}  // namespace Player

namespace testing_support {

// Says where every box and every junk piece of a running factory is. Each one in play
// must be held by exactly one place that knows of it: a box rides a conveyor, waits at
// an output or a lift, flies onto a stack or into a lift or a car, or is on its way
// back to its pool; a piece lies in or rides into its pile, hangs on a magnet, falls
// into a grinder or is on its way back. A box made by a grinder is never lost: it is
// still somewhere in the factory, or a car took it in.
class FactoryLedger {
public:
    // Finds the factory's holders (switched on or not) in `scene`.
    explicit FactoryLedger(const engine::Scene& scene);

    // The first fault found with the boxes or the pieces, or "" when all is well.
    std::string BoxFault() const;
    std::string PieceFault() const;

    // Boxes made by every grinder so far.
    long long BoxesMade() const;
    // Boxes somewhere in the factory now, counting those a car on its build spot holds.
    long long BoxesInFactory() const;
    // A sold car takes the boxes it holds out of the factory.
    void CarSold(int areaId, Area::CarController* car);
    long long BoxesSoldInCars() const { return boxesSold_; }

private:
    const engine::Scene& scene_;
    std::vector<Area::GrinderManager*> grinders_;
    std::vector<Area::ProductBoxArea*> lifts_;
    std::vector<Area::ProductArea*> machines_;
    std::vector<Player::BoxCarryController*> carriers_;
    std::vector<Player::MagnetController*> magnets_;
    std::vector<Area::PileArea*> piles_;
    long long boxesSold_ = 0;
};

}  // namespace testing_support
