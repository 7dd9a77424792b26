// Saving the preference store: 12 entries of about 200 KB in all, with the file and directory flushes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/PreferenceStore.h"

static void BM_PreferenceStoreSave(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()));
    Engine::PreferenceStore store;
    store.Open(dir);
    for (int i = 0; i < 12; ++i)
        store.SetString("key" + std::to_string(i), std::string(200 * 1024 / 12, static_cast<char>('a' + i)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save());
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreSave)->Unit(benchmark::kMillisecond);
