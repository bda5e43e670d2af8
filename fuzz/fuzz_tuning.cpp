// The authored tuning reader on any bytes: a broken file must end in AssetError (a
// message naming the file and the field), never in a crash, a hang or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>());
        return true;
    }();
    (void)quiet;
    try {
        Scenes::JsonNode tuning = Scenes::JsonNode::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "tuning.json");
        Scenes::ReadGameScene(tuning);
        tuning.UnreadMembers();
    } catch (const Scenes::AssetError&) {
    }
    return 0;
}
