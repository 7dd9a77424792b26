// What an analytics event costs the frame that sends it (the event handed to the service) against
// what the service's thread pays to write it (one JSON line appended to the event store).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/local/AnalyticsService.h"
#include "services/analytics/local/EventStore.h"
#include "device/NativeManager.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir(const char* name) { return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid())); }

} // namespace

static void BM_SendEventOnTheFrame(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    NativeManager::SetDevelopment(false);
    const fs::path dir = BenchDir("analytics-send");
    Engine::PreferenceStore::Instance().Open(dir);
    AnalyticsManager::Instance().Init();
    LocalAnalytics::Service::Get().WaitIdle();
    for (auto _ : state)
        AnalyticsManager::Instance().ClearLevel(15);
    LocalAnalytics::Service::Get().WaitIdle();
    Engine::PreferenceStore::Instance().Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SendEventOnTheFrame)->Unit(benchmark::kMicrosecond);

static void BM_WriteEventOnTheServiceThread(benchmark::State& state)
{
    const fs::path dir = BenchDir("analytics-write");
    LocalAnalytics::EventStore store(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Append("2026-03-01T10:00:00+09:00", "stage_clear_0015"));
    fs::remove_all(dir);
}
BENCHMARK(BM_WriteEventOnTheServiceThread)->Unit(benchmark::kMicrosecond);
