// One frame of the level list while it scrolls: the world step (the recycling list rebinding the
// rows that come into view) and the offscreen software render, over the shipped 3,000 levels and,
// as the peer, over a catalogue of 12. With only the rows in view alive, the two should cost about
// the same; the list's live and pooled row counts are reported.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/RecyclingList.h"
#include "engine/render/ScrollRect.h"
#include "engine/resources/Templates.h"
#include "data/runtime/DataLevel.h"
#include "game/levellist/UIPopupLevelList.h"
#include "ui/UIManager.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// Reference pixels the list moves each frame: a brisk fling.
constexpr float kScrollPerFrame = 45.0f;

void BM_LevelListScroll(benchmark::State& state, std::size_t levels, bool render)
{
    Engine::Backend backend;
    if (!GameBench::OpenBackend(backend, 720, 1280)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        Engine::World world;
        world.SetFixedDeltaTime(kDt);
        GameBench::RegisterOnce();
        Data::Level::DataLoadLevel();
        if (Data::Level::levelDatas.size() > levels)
            Data::Level::levelDatas.erase(Data::Level::levelDatas.begin() + static_cast<std::ptrdiff_t>(levels), Data::Level::levelDatas.end());
        Engine::Templates::LoadScene("SceneEmpty");
        world.Step(kDt);
        UIPopupLevelList::Open();
        for (int i = 0; i < 5; ++i)
            world.Step(kDt);
        UIPopupLevelList* list = UIManager::Instance().GetOpenPopup<UIPopupLevelList>();
        Engine::ScrollRect* scroll = list && list->scroller ? list->scroller->GetScrollRect() : nullptr;
        if (!scroll) {
            state.SkipWithError("no level list");
            return;
        }
        float direction = 1.0f;
        auto frame = [&] {
            float position = scroll->GetScrollPosition() + direction * kScrollPerFrame;
            if (position >= scroll->GetMaxScroll() || position <= 0.0f)
                direction = -direction;
            scroll->SetScrollPosition(position);
            world.Step(kDt);
            if (render)
                backend.Render(world);
        };
        for (int i = 0; i < 60; ++i)
            frame();
        for (auto _ : state)
            frame();
        state.counters["rows"] = static_cast<double>(list->GetCellCount(*list->scroller));
        state.counters["live_rows"] = static_cast<double>(list->scroller->GetLiveCount());
        state.counters["pooled_rows"] = static_cast<double>(list->scroller->GetPooledCount());
    }
    backend.Shutdown();
    Engine::Application::Reset();
}

BENCHMARK_CAPTURE(BM_LevelListScroll, step_and_render_3000_levels, 3000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelListScroll, step_and_render_12_levels, 12, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelListScroll, step_only_3000_levels, 3000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelListScroll, step_only_12_levels, 12, false)->Unit(benchmark::kMicrosecond);

} // namespace
