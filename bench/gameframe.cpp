// One frame of the game scene on a 15-bottle board while a pour runs with its trails: the world
// step and the offscreen software render (at large and common phone, reference and default window sizes), and the
// heap allocations of those frames.
//
// The pours go back and forth between the two empty bottles, three balls at a time; the taps that
// start each pour happen outside the timed frames (and outside the allocation count), so the
// figure is the cost of a frame of steady play with balls in flight.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <memory>
#include <string>

#include "data/save/Save.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Templates.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/GameManager.h"
#include "game/view/BottleItem.h"

#include "AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// 13 mixed full bottles (bottle 0 ends in a run of three) and two empty ones.
void SetBoard()
{
    SaveIngame& record = Save::Ingame::saveIngame;
    record = SaveIngame{};
    record.m_isPlaying = true;
    record.m_level = 30;
    for (int b = 0; b < 15; ++b) {
        BallSlots slots{};
        if (b < 13)
            for (int s = 0; s < 4; ++s) {
                const int color = b == 0 ? (s == 0 ? 1 : 0) : (b * 3 + s * 5) % 13;
                slots[static_cast<std::size_t>(s)] = std::make_shared<BallData>(color, false, s);
            }
        record.m_listBottleData.emplace_back(slots);
    }
}

void BM_GameFrame(benchmark::State& state, bool render, int width, int height)
{
    Engine::Backend backend;
    if (!GameBench::OpenBackend(backend, width, height)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        Engine::World world;
        world.SetFixedDeltaTime(kDt);
        GameBench::RegisterOnce();
        Data::Level::DataLoadLevel();
        Data::Level::currentLevel = 30;
        SetBoard();
        Engine::Templates::LoadScene("SceneGame");
        for (int i = 0; i < 90; ++i)
            world.Step(kDt);
        GameManager* manager = GameManager::Find();
        if (!manager || manager->m_listBottleItem.size() != 15) {
            state.SkipWithError("no game scene");
            return;
        }
        int source = 0, target = 13;
        auto startPour = [&] {
            manager->CallbackSelectBottle(source);
            manager->CallbackSelectBottle(target);
            source = target;
            target = target == 13 ? 14 : 13;
        };
        // Warm up: a few pours so that every pool and trail buffer has its size.
        for (int p = 0; p < 6; ++p) {
            startPour();
            for (int i = 0; i < 40; ++i) {
                world.Step(kDt);
                if (render)
                    backend.Render(world);
            }
        }

        long long frameAllocations = 0;
        long long frames = 0;
        long long framesAllocating = 0;
        for (auto _ : state) {
            if (!manager->HasRunningPour()) {
                state.PauseTiming();
                startPour();
                state.ResumeTiming();
            }
            const long long before = g_allocations.load();
            world.Step(kDt);
            if (render)
                backend.Render(world);
            const long long made = g_allocations.load() - before;
            frameAllocations += made;
            framesAllocating += made > 0 ? 1 : 0;
            ++frames;
        }
        state.counters["allocs_per_frame"] = frames ? static_cast<double>(frameAllocations) / static_cast<double>(frames) : 0.0;
        state.counters["allocating_frames"] = frames ? static_cast<double>(framesAllocating) / static_cast<double>(frames) : 0.0;
    }
    backend.Shutdown();
    Engine::Application::Reset();
}

BENCHMARK_CAPTURE(BM_GameFrame, step_and_render_1440x2560, true, 1440, 2560)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, step_and_render_1080x1920, true, 1080, 1920)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, step_and_render_720x1280, true, 720, 1280)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, step_and_render_450x800, true, 450, 800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, step_only, false, 1080, 1920)->Unit(benchmark::kMicrosecond);

} // namespace
