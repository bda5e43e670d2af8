/*
 * Lends out pooled objects by pool name and takes them back after a delay. Create builds a live
 * pool, GetObject takes a random inactive copy from it, and ReturnObjectToPool starts TakeBack,
 * which puts the copy back once its countdown ends. These calls go through FindPool, which leaves
 * its result in the shared hasPool and _currentPool.
 */
#include "game/utils/BriskPoolManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/utils/GetRandom.h"
#include "game/utils/MonoPools.h"
#include "game/utils/PoolCreation.h"

namespace PellanUtils::Pooling {

namespace {
std::unique_ptr<BriskPoolManager>& Instance()
{
    static std::unique_ptr<BriskPoolManager> instance;
    return instance;
}
}  // namespace

BriskPoolManager& BriskPoolManager::PoolInit()
{
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<BriskPoolManager>();
    return *instance;
}

void BriskPoolManager::Reset()
{
    hasPool = false;
    auto& instance = Instance();
    if (!instance) return;
    instance->_pools.clear();
    instance->_currentPool = nullptr;
    instance->_go = nullptr;
    // The manager itself survives a Reset; the new number tells waiting TakeBack calls that their
    // pool pointer is dead.
    ++instance->generation_;
}

// A miss leaves _currentPool at the previous find, so callers must test the result before using
// it.
bool BriskPoolManager::FindPool(const MonoPools& pool)
{
    hasPool = false;
    for (auto& live : _pools)
        if (live->_name == pool._name) {
            hasPool = true;
            _currentPool = live.get();
            break;
        }
    return hasPool;
}

void BriskPoolManager::Create(const MonoPools& a)
{
    if (FindPool(a)) {
        engine::Log::Error("You Already Have a Pool With Same Name: " + a._name);
        return;
    }
    _pools.push_back(MonoPools::LiveFrom(a));
}

MonoPools* BriskPoolManager::GetPool(const MonoPools& pool) { return FindPool(pool) ? _currentPool : nullptr; }

engine::GameObject* BriskPoolManager::GetObject(const MonoPools& pool)
{
    if (!FindPool(pool)) {
        engine::Log::Error("You Don't Have Any Pool With This Name: " + pool._name);
        return nullptr;
    }
    MonoPools& live = *_currentPool;
    // Growing here guarantees that the random pick below has an element to choose.
    if (live._objectList.empty()) PoolCreation::LetsCreate(live._objectList, live._object, 1);
    _go = GetRandom::FromList(live._objectList);
    _go->SetActive(true);
    live._objectList.erase(std::find(live._objectList.begin(), live._objectList.end(), _go));
    ++live._activatedCount;
    // The flag and the countdown come from the caller's definition, while the object comes from
    // the live pool, so two definitions sharing a name can differ in how they return objects.
    if (pool._autoDestruct) ReturnObjectToPool(live, _go, pool._countDown);
    return _go;
}

void BriskPoolManager::ReturnObjectToPool(const MonoPools& _pool, engine::GameObject* _object, float _countDown)
{
    MonoPools* live = FindPool(_pool) ? _currentPool : nullptr;
    if (!live) engine::Log::Error("You Don't Have Any Pool With This Name: " + _pool._name);
    if (live) live->_returning.push_back(_object);
    TakeBack(live, _object, _countDown);
}

engine::Task BriskPoolManager::TakeBack(MonoPools* pool, engine::GameObject* object, float countDown)
{
    // Taken before the wait and compared after it, before pool or object is touched, since Reset
    // destroys the pools that the pointer refers to.
    int generation = generation_;
    co_await engine::Delay(countDown);
    if (generation != generation_) co_return;
    if (!pool) {
        object->SetActive(false);
        co_return;
    }
    auto returning = std::find(pool->_returning.begin(), pool->_returning.end(), object);
    if (returning != pool->_returning.end()) pool->_returning.erase(returning);
    object->transform().SetLocalPosition({0, 0, 0});
    pool->_objectList.push_back(object);
    object->SetActive(false);
    // Lowered only now, so an object waiting out its countdown still counts as activated: with 3
    // handed out and 1 of them returning, the count stays 3 until this line.
    --pool->_activatedCount;
}

}  // namespace PellanUtils::Pooling
