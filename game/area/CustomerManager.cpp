/*
 * Keeps a queue of buyers filled and moving. After a second's delay a loop wakes every cooldown,
 * spawns one buyer if there is room and sends the line to its slots. A sale event in the same area
 * sends the head off through GonnaBuyMyCar, which calls back into Leave and LineUp. The order of
 * the customers vector is the order of the line, so an index in it is also a slot number.
 */
#include "game/area/CustomerManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/area/CustomerController.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/utils/BriskPoolManager.h"

namespace Area {

void CustomerManager::OnEnable()
{
    General::GameEvents::onCarSold.Subscribe(this, &CustomerManager::OnReadyToSale);
    DelayedStart(run_);
}

void CustomerManager::OnDisable()
{
    General::GameEvents::onCarSold.Unsubscribe(this, &CustomerManager::OnReadyToSale);
    // Loops compare the run number they were started with to this one. A loop started with 0 finds
    // 1 after its wait and ends.
    ++run_;
}

engine::Task CustomerManager::DelayedStart(unsigned run)
{
    co_await engine::Delay(1);
    if (run != run_) co_return;
    dataContainer = General::DataContainer::dataContainer;
    GetCustomer(run);
}

engine::Task CustomerManager::GetCustomer(unsigned run)
{
    // With the default cooldown of 3 an empty line gets its buyers about 1, 4, 7, 10 and 13
    // seconds after enabling, if nobody leaves.
    while (run == run_) {
        if (int(customers.size()) < kMaxLine) SpawnOne();
        LineUp();
        co_await engine::Delay(cooldown);
    }
}

void CustomerManager::SpawnOne()
{
    if (!dataContainer || !dataContainer->customerPool) {
        engine::Log::Error("CustomerManager '" + name() + "': no customer pool to spawn from");
        return;
    }
    engine::GameObject* spawned = PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*dataContainer->customerPool);
    if (!spawned) return;
    if (spawnPos) spawned->transform().SetPosition(spawnPos->position());
    auto* customer = spawned->GetComponent<CustomerController>();
    if (!customer) return;
    customers.push_back(customer);
    customer->customerManager = this;
    // The buyer is already in the list, so size minus one is its own place: the first one gets
    // slot 0.
    customer->myChair = Slot(customers.size() - 1);
    customer->GoSomewhere();
}

engine::Transform* CustomerManager::Slot(size_t index) const
{
    // Fewer slots than places (a layout fault) puts the tail of the line on the last slot.
    if (positions.empty()) return spawnPos;
    // With three slots, index 4 gives min(4, 2) = 2. The empty case must be handled first, because
    // size minus one would wrap around.
    return positions[std::min(index, positions.size() - 1)];
}

engine::Task CustomerManager::LineUp()
{
    co_await engine::Delay(1);
    // The list is read after the wait, so it reflects buyers who joined or left during that
    // second. Overlapping calls merely repeat the same destinations.
    for (size_t i = 0; i < customers.size(); ++i) customers[i]->GoSpesificPosition(Slot(i));
}

void CustomerManager::GimmeMyChairBack(engine::Transform* /*chair*/) { LineUp(); }

void CustomerManager::Leave(CustomerController* customer)
{
    customers.erase(std::remove(customers.begin(), customers.end(), customer), customers.end());
}

void CustomerManager::OnReadyToSale(int areaId, CarController* car)
{
    // The event carries the area of the sale, and managers of other areas drop it here.
    if (areaId != areaID) return;
    // A sale with nobody in line sends nobody; the sale and its money are the sell area's.
    if (customers.empty()) return;
    customers.front()->GonnaBuyMyCar(Slot(0), car);
}

}  // namespace Area
