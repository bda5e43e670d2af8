// The save file itself on any bytes: a store opened on a damaged, foreign or tampered
// file moves it aside or repairs it and plays on; it never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::CaptureLogSink* log = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    log->lines.clear();
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("scrap-fuzz-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        engine::SettingsStore store(path);
        store.GetInt("Money");
        store.SetInt("Money", 5);
        store.Flush();
    }
    return 0;
}
