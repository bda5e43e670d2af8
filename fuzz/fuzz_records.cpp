// The stored records on any text: the area list, an area block and every stored level
// read back through the game's own readers. Faults are logged and repaired, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/AreaData.h"
#include "game/core/DataContainer.h"
#include "game/core/StoredValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::CaptureLogSink* log = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    log->lines.clear();
    static engine::SettingsStore store;
    static const bool bound = [] {
        engine::Prefs::Bind(&store);
        return true;
    }();
    (void)bound;
    const std::string text(reinterpret_cast<const char*>(data), size);

    static Data::AreaData areas[3];
    std::vector<Data::AreaData*> known;
    for (int i = 0; i < 3; ++i) {
        areas[i].name = "Area" + std::to_string(i);
        areas[i].areaId = i;
        areas[i].grinderLevelCount = 3;
        known.push_back(&areas[i]);
    }
    std::string fault;
    General::DataContainer::AreasFromJson(text, known, fault);

    store.SetString("AreaData1", text);
    areas[1].Load();
    engine::Json::Parse<Data::AreaSavedData>(text);
    engine::Json::ParseList<int>(text);

    int level = 0;
    store.SetString("Grinder1Level", text);
    Data::StoredValues::ReadLevel("Grinder1Level", level, 3);
    return 0;
}
