/*
 * Publishes itself as the shared container, loads the player's progress when enabled and writes it
 * back on a timer, at save points and when disabled. Loading settles the area list first, then
 * lets each listed area read its own block, and then reads the wallet, player and staff records.
 * The timer, the save point event and OnDisable all go through SaveAll, so they write the same
 * set. The stored area list holds only record names, which AreasFromJson matches against the
 * authored records.
 */
#include "game/core/DataContainer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/store/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/SavePoint.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/core/MoneyOnFloor.h"

namespace General {

namespace {
const char* const kAllAreas = "AllAreas";
// A list naming each area once is a few dozen bytes per area; anything near this size
// was not written by the game and is not worth parsing.
constexpr size_t kMaxStoredList = 1 << 20;
}

DataContainer::~DataContainer()
{
    // Another container may have published itself before this one is destroyed, and its pointer
    // must survive.
    if (dataContainer == this) dataContainer = nullptr;
}

void DataContainer::Awake()
{
    dataContainer = this;
    engine::Application::current().system<engine::Analytics>().Initialize();
}

void DataContainer::Start()
{
    engine::Time::SetTargetFrameRate(150);
    engine::Time::SetVSyncCount(0);
}

void DataContainer::OnEnable()
{
    engine::SavePoint::onReached.Subscribe(this, &DataContainer::SaveAll);
    // Starts a full interval, so the first periodic save comes after loading and not in the middle
    // of an old count.
    sinceSave_ = 0;
    LoadAreas();
    if (walletData) {
        // The wallet is loaded before the floor money is added; the other way round, the load
        // would overwrite the payment.
        walletData->Load();
        PayMoneyLeftOnFloor();
    }
    if (playerData) playerData->Load();
    // Every worker record reads the same stored levels: a worker wired to any of them
    // keeps its bought levels after a restart.
    for (Data::StaffData* staff : staffDatas)
        if (staff) staff->Load();
}

void DataContainer::OnDisable()
{
    engine::SavePoint::onReached.Unsubscribe(this, &DataContainer::SaveAll);
    SaveAll();
}

void DataContainer::Update()
{
    // Unscaled: a paused game still reaches the file, and a kill loses at most this much.
    sinceSave_ += engine::Time::unscaledDeltaTime();
    if (sinceSave_ < kSaveInterval) return;
    sinceSave_ = 0;
    SaveAll();
}

void DataContainer::SaveAll()
{
    for (Data::AreaData* area : areas) area->Save();
    engine::Prefs::SetString(kAllAreas, AreasToJson(areas));
    if (walletData) walletData->Save();
    if (playerData) playerData->Save();
    // The staff records load from the same keys, so only the first is written back.
    if (!staffDatas.empty() && staffDatas[0]) staffDatas[0]->Save();
}

// Uses walletData without a test, so the caller must have checked it.
void DataContainer::PayMoneyLeftOnFloor()
{
    // Bills the last run left lying (it ended without a quit) pay as a quit would have paid them.
    const int left = MoneyOnFloor::TakeAll();
    if (left <= 0) return;
    // The sum is made in long long and capped, since int addition could overflow: 2147483600 plus
    // 100 gives 2147483647 and not a negative balance.
    walletData->moneyAmount = int(std::min<long long>((long long)walletData->moneyAmount + left, std::numeric_limits<int>::max()));
    // Written at once and not left to the next periodic save, so a run that ends early does not
    // lose the payment.
    walletData->Save();
    engine::Log::Info("money: " + std::to_string(left) + " in bills the last run left on the sales floors, paid into the wallet");
}

void DataContainer::LoadAreas()
{
    switch (engine::Prefs::KindOf(kAllAreas)) {
    case engine::StoredKind::None:
        return;
    case engine::StoredKind::Int:
        engine::Log::Error("Saved area list \"AllAreas\" is a number, not a list; keeping the authored areas");
        return;
    case engine::StoredKind::String:
        break;
    }
    std::string fault;
    auto stored = AreasFromJson(engine::Prefs::GetString(kAllAreas), areas, fault);
    if (!stored) {
        engine::Log::Error("Saved area list \"AllAreas\": " + fault + "; keeping the authored areas");
        for (Data::AreaData* area : areas) area->Load();   // each block has a key of its own
        return;
    }
    if (!stored->repairs.empty()) engine::Log::Error("Saved area list \"AllAreas\" repaired: " + stored->repairs);
    areas = std::move(stored->areas);
    // Loaded after the list is replaced, so records that the repair added read their blocks too.
    for (Data::AreaData* area : areas) area->Load();
}

Data::AreaData* DataContainer::GiveAreaDataByID(int id) const
{
    for (Data::AreaData* area : areas)
        if (area->areaId == id) return area;
    return nullptr;
}

void DataContainer::OpenCloseJoystick(bool state)
{
    if (auto* joystick = gameObject().scene().FindObjectOfType<engine::FloatingJoystick>(true)) joystick->SetEnabled(state);
    const engine::Vec4 colour = state ? engine::Vec4(1, 1, 1, 1) : engine::Vec4(0, 0, 0, 0);
    for (engine::Image* image : joystickImages) image->color = colour;
}

std::string DataContainer::AreasToJson(const std::vector<Data::AreaData*>& list)
{
    // The name is a record's identity in the save. After a rename the old entry matches nothing
    // and is dropped, and the record rejoins at the end of the list.
    std::vector<std::string> names;
    for (const Data::AreaData* area : list) names.push_back(area->name);
    return engine::Json::ListWrapper(names);
}

// Stored order is kept for the entries that resolve. With known records A and B, a stored list of
// B, X, B gives B, A: X is dropped as unknown, the second B as a repeat, and A is added at the
// end. The repairs text then holds three notes.
std::optional<DataContainer::StoredAreaList> DataContainer::AreasFromJson(std::string_view text,
                                                                         const std::vector<Data::AreaData*>& known, std::string& fault)
{
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxStoredList) {
        fault = std::to_string(text.size()) + " bytes, far more than a list of " + std::to_string(known.size()) + " areas takes";
        return std::nullopt;
    }
    auto names = engine::Json::ParseList<std::string>(text);
    if (!names) {
        fault = names.error;
        return std::nullopt;
    }
    StoredAreaList stored;
    std::vector<std::string> repairs;
    size_t repeats = 0;
    for (size_t i = 0; i < names.value->size(); ++i) {
        const std::string& name = (*names.value)[i];
        auto found = std::find_if(known.begin(), known.end(), [&](const Data::AreaData* area) { return area->name == name; });
        if (found == known.end()) {
            repairs.push_back("list[" + std::to_string(i) + "] \"" + name + "\" names no area record, dropped");
        } else if (std::find(stored.areas.begin(), stored.areas.end(), *found) != stored.areas.end()) {
            // Repeats are only counted, which keeps the log line short however many there are.
            ++repeats;
        } else {
            stored.areas.push_back(*found);
        }
    }
    if (repeats) repairs.push_back(std::to_string(repeats) + " repeated entries dropped");
    // A save from before an area was authored does not hold it: the area joins at the end.
    for (Data::AreaData* area : known) {
        if (std::find(stored.areas.begin(), stored.areas.end(), area) != stored.areas.end()) continue;
        stored.areas.push_back(area);
        repairs.push_back("\"" + area->name + "\" was missing, added");
    }
    for (const std::string& r : repairs) stored.repairs += (stored.repairs.empty() ? "" : "; ") + r;
    return stored;
}

const std::vector<Data::CarData*>* DataContainer::CarsOfArea(int areaID) const
{
    // The pointers lead to this container's own members, so a caller must not use them after the
    // container is gone.
    switch (areaID) {
    case 0: return &product1Cars;
    case 1: return &product2Cars;
    case 2: return &product3Cars;
    case 3: return &product4Cars;
    default: return nullptr;
    }
}

}  // namespace General
