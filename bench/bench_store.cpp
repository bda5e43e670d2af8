// The settings store's write-behind batch and its load at start.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace {

constexpr int kKeys = 1000;

// A scratch folder, removed when the run ends.
const std::filesystem::path& Folder()
{
    static const struct Scratch {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("scrap-bench-store-" + std::to_string(::getpid()));
        Scratch() { std::filesystem::create_directories(path); }
        ~Scratch()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } scratch;
    return scratch.path;
}

std::string FreshPath(const char* name)
{
    std::string path = (Folder() / name).string();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return path;
}

std::vector<std::string> Keys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Grinder" + std::to_string(i) + "Level");
    return keys;
}

// One frame's worth of changes to every key, written as one batch.
void SetThousandKeysAndFlush(benchmark::State& state)
{
    const auto keys = Keys();
    engine::SettingsStore store(FreshPath("set.db"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kKeys; ++i) store.SetInt(keys[i], round + i);
        benchmark::DoNotOptimize(store.Flush());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(SetThousandKeysAndFlush)->Unit(benchmark::kMillisecond);

// The usual batch: money changed, one key.
void SetOneKeyAndFlush(benchmark::State& state)
{
    engine::SettingsStore store(FreshPath("one.db"));
    int money = 0;
    for (auto _ : state) {
        store.SetInt("Money", ++money);
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(SetOneKeyAndFlush)->Unit(benchmark::kMicrosecond);

// Opening a save of 1000 keys: checks, schema, every row into memory.
void LoadThousandKeys(benchmark::State& state)
{
    const auto keys = Keys();
    const std::string path = FreshPath("load.db");
    {
        engine::SettingsStore store(path);
        for (int i = 0; i < kKeys; ++i) {
            if (i % 2) store.SetInt(keys[i], i);
            else store.SetString(keys[i], R"({"areaId":3,"grinderLevel":0})");
        }
    }
    for (auto _ : state) {
        engine::SettingsStore store(path);
        if (store.size() != size_t(kKeys)) state.SkipWithError("the save did not load");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(LoadThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
