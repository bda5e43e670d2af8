#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}
namespace General {
class DataContainer;
}
namespace Upgrade {
class MoneyInteraction;
}

namespace Area {

// What the three selling stations (car kind, grinder, box lift) share: a stored level L
// of N, the next level sold through a pay spot while L < N - 1, a check 0.5 s after start
// and after each purchase that writes the caption and price into the spot or, at the last
// level, switches the spot off.
//
// Money already paid into the spot survives a restart: the check at start keeps it. A
// purchase empties the spot at once and makes it inert until its check has written the
// next price, so nothing is paid twice, into a level sold already, or lost by a crash.
class UpgradeStation : public engine::Component {
public:
    Upgrade::MoneyInteraction* moneyInteractionArea = nullptr;
    General::DataContainer* dataContainer = nullptr;

    // The stored level, clamped to the table.
    int StoredLevel() const;

protected:
    // The stored key of the level, the number of levels and what the spot says for level L.
    virtual std::string LevelKey() const = 0;
    virtual int LevelCount() const = 0;
    virtual std::string Caption(int level) const = 0;
    // The price of the level after `level`; below 1 when there is none to ask.
    virtual int Price(int level) const = 0;
    // Step 2 of the check: the machine takes its stored level.
    virtual void ApplyLevel() {}

    engine::Task RunCheck();
    // Stores the next level (never past the last row), empties the spot and starts the
    // check; the effect plays at `at`.
    void Purchase(const engine::Transform* at, const engine::Vec3& effectScale);
};

}  // namespace Area
