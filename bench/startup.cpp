// The loading steps of the start-up (tables, saves, runtime records with the 3,000-level catalogue,
// controllers, sound, localisation, advertisements with their screen, resume check), as run in the
// loader's first frame: with every component type registered as the program does, in a fresh world
// with cleared resource caches each time, with a store holding a player's progress. A step that
// logs an error (a layout it could not build, a missing resource) stops the benchmark, so the
// figure is always that of the whole work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/GameHooks.h"
#include "startup/StartUpSteps.h"
#include "engine/backend/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "data/runtime/DataLevel.h"
#include "services/analytics/local/AnalyticsService.h"

static void BM_StartUpSteps(benchmark::State& state)
{
    namespace fs = std::filesystem;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    // Once per program, as the program does (the benchmark runs this function several times).
    static const bool registered = [] {
        Engine::RegisterEngineComponents();
        Game::Register();
        return true;
    }();
    benchmark::DoNotOptimize(registered);
    Engine::Resources::SetRoots({fs::path(BALLPOUR_SOURCE_DIR) / "assets", fs::path(BALLPOUR_BINARY_DIR) / "generated"});
    const fs::path dir = fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    auto& store = Engine::PreferenceStore::Instance();
    store.Open(dir);
    // A player half-way through: the first 1,500 levels cleared.
    std::string levels = "[";
    for (int i = 1; i <= 1500; ++i)
        levels += (i > 1 ? "," : "") + std::string(R"({"level":)") + std::to_string(i) + R"(,"i":120,"m":30,"t":60,"state":2})";
    store.SetString("level", levels + "]");
    // The profile that goes with that list (a list of clears without it is not a real save).
    store.SetString("userData", R"({"gem":250,"clearLevel":1500})");

    const auto steps = StartUp::GetSteps();
    int levelCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        Engine::AudioClips::ClearCache();
        Engine::Sprites::ClearCache();
        Engine::Log::Capture log;
        state.ResumeTiming();
        benchmark::DoNotOptimize(StartUp::RunSteps(steps));
        state.PauseTiming();
        levelCount = static_cast<int>(Data::Level::levelDatas.size());
        world.reset();
        if (log.Count(Engine::LogLevel::Error) > 0) {
            for (const auto& entry : log.Entries())
                if (entry.level == Engine::LogLevel::Error) {
                    state.SkipWithError(("a start-up step failed: " + entry.message).c_str());
                    break;
                }
            break;
        }
        state.ResumeTiming();
    }
    state.counters["levels"] = levelCount;
    // The analytics worker may still be writing into the folder.
    LocalAnalytics::Service::Get().WaitIdle();
    store.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpSteps)->Unit(benchmark::kMillisecond);
