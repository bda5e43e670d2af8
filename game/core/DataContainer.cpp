#include "game/core/DataContainer.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"

namespace General {

namespace {
const char* const kAllAreas = "AllAreas";
}

DataContainer::~DataContainer()
{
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
    LoadAreas();
    if (walletData) walletData->Load();
    if (playerData) playerData->Load();
    if (!staffDatas.empty() && staffDatas[0]) staffDatas[0]->Load();
}

void DataContainer::OnDisable()
{
    for (Data::AreaData* area : areas) area->Save();
    engine::Prefs::SetString(kAllAreas, AreasToJson(areas));
    if (walletData) walletData->Save();
    if (playerData) playerData->Save();
    if (!staffDatas.empty() && staffDatas[0]) staffDatas[0]->Save();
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
        return;
    }
    areas = std::move(*stored);
    for (Data::AreaData* area : areas) area->Load();
}

Data::AreaData* DataContainer::GiveAreaDataByID(int id) const
{
    for (Data::AreaData* area : areas)
        if (area->areaId == id) return area;
    return nullptr;
}

std::string DataContainer::AreasToJson(const std::vector<Data::AreaData*>& list)
{
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const Data::AreaData* area : list) names.push_back(area->name);
    nlohmann::ordered_json wrapper;
    wrapper["list"] = std::move(names);
    return wrapper.dump();
}

std::optional<std::vector<Data::AreaData*>> DataContainer::AreasFromJson(std::string_view text, const std::vector<Data::AreaData*>& known,
                                                                         std::string& fault)
{
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("list") || !j["list"].is_array()) {
        fault = "not an object with a \"list\" array";
        return std::nullopt;
    }
    std::vector<Data::AreaData*> list;
    const auto& elements = j["list"];
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& element = elements[i];
        Data::AreaData* found = nullptr;
        if (element.is_string())
            for (Data::AreaData* area : known)
                if (area->name == element.get<std::string>()) {
                    found = area;
                    break;
                }
        if (!found) {
            fault = "list[" + std::to_string(i) + "] " + element.dump() + " names no area record";
            return std::nullopt;
        }
        list.push_back(found);
    }
    return list;
}

}  // namespace General
