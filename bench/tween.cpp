// Frame cost of many running moves and tweens, and the allocations they make per frame.
//
// Every benchmark starts its tasks once, then times World::Step. The global allocation functions
// are replaced to count heap allocations made inside the timed frames; any allocation there fails
// the benchmark. "Bare" runs the same number of tasks that only wait for the next frame: the
// scheduler's own cost, the peer the other figures compare against. "Asleep" runs tasks that wait
// on game time for longer than the benchmark: what waiting tasks cost a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "util/Move.h"
#include "util/Tween.h"

#include "AllocationCounter.h"

namespace {

using Engine::Vector3;
using Util::EasingCurve::EASING_TYPE;

// Holds no state of its own: RunFrames needs one component on which to start every task.
struct Host : Engine::Component {};

enum Kind : int { kMixed, kMoveByTime, kMoveBySpeed, kMoveByCurve, kBezier, kTweenFloat, kPingPong, kBare, kAsleep };

// Long enough that no task completes while the benchmark runs.
constexpr float kForever = 1.0e9f;

// Loops without end, so the task count that RunFrames checks after the timed frames still holds.
Engine::FrameTask Bare()
{
    while (true)
        co_await Engine::NextFrame();
}

// A task that sleeps on game time for the whole benchmark (a delayed effect, a cool-down).
Engine::FrameTask Asleep()
{
    while (true)
        co_await Engine::WaitSeconds(kForever);
}

Engine::FrameTask Make(Kind kind, int index, Engine::Transform& target, float& sink)
{
    const Vector3 from{static_cast<float>(index), 0, 0};
    const Vector3 to{0, static_cast<float>(index), 1};
    const auto easing = static_cast<EASING_TYPE>(index % Util::EasingCurve::EASING_TYPE_COUNT);
    auto report = [&sink](float v) { sink += v; };
    switch (kind) {
    case kMoveByTime:
        return Util::Move::MoveByTime(target, from, to, index % 2 == 0, kForever, easing, {}, index % 3 == 0);
    case kMoveBySpeed:
        return Util::Move::MoveBySpeed(target, from, to, index % 2 == 0, false, 1.0e-6f, easing, {});
    case kMoveByCurve:
        return Util::Move::MoveBySpeed(target, from, to, true, 1.0e-6f,
                                       Util::AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.8f, 1, 1}, {1, 1, 0, 0}}), {});
    case kBezier:
        return Util::Move::BezierMoveByTime(target, Util::Move::GetRandomBezierPosSmall(from, {3, 3, 0}, to), true,
                                            false, kForever, easing, {});
    case kTweenFloat:
        return Util::Tween::TweenFloat(0.0f, 1.0f, kForever, false, easing, {}, report);
    case kPingPong:
        return Util::Tween::TweenFloatPingPong(0.0f, 1.0f, 0.5f, easing, report);
    case kBare:
        return Bare();
    case kAsleep:
        return Asleep();
    case kMixed:
        break;
    }
    return Make(static_cast<Kind>(kMoveByTime + index % 6), index, target, sink);
}

// Sets up the world, starts the tasks and settles them before the timed loop, so that only steady
// frames are measured.
void RunFrames(benchmark::State& state, Kind kind)
{
    const int count = static_cast<int>(state.range(0));
    // Declared outside the block that holds the world, because the running tweens keep a reference
    // to it until the world is gone.
    float sink = 0.0f;
    {
        Engine::World world;
        world.SetFixedDeltaTime(1.0 / 60.0);
        auto* host = Engine::SceneObject::Create("host")->AddComponent<Host>();
        std::vector<Engine::SceneObject*> targets;
        for (int i = 0; i < count; ++i)
            targets.push_back(Engine::SceneObject::Create("target" + std::to_string(i)));
        // Runs one frame with the objects but no tasks, so that anything this first frame
        // allocates is not counted as a cost of starting.
        world.Step(0);
        const long long beforeStart = g_allocations.load();
        for (int i = 0; i < count; ++i)
            host->StartTask(Make(kind, i, targets[static_cast<std::size_t>(i)]->GetTransform(), sink));
        // What starting costs (the task's frame, its callbacks, the path): also shows the counter works.
        state.counters["allocs_per_start"] = static_cast<double>(g_allocations.load() - beforeStart) / count;
        // The tasks' first frame after starting also stays outside the timed count.
        world.Step(0);

        const long long before = g_allocations.load();
        for (auto _ : state) {
            world.Step(0);
            benchmark::ClobberMemory();
        }
        // Read before the counters below are written, since adding entries to that map allocates
        // too.
        const long long allocations = g_allocations.load() - before;
        // A finished task would make later frames cheaper and the figure per task wrong.
        if (world.GetTasks().Count() != static_cast<std::size_t>(count))
            state.SkipWithError("a task ended during the benchmark");
        state.counters["tasks"] = count;
        // The maximum with 1 avoids a division by zero when no iteration ran.
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        // The rate is tasks stepped per second, and inverting it gives seconds per task. With
        // 10,000 tasks and a frame of 1 ms the rate is 10 million, so the result is 100 ns.
        state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        if (allocations != 0)
            state.SkipWithError("frames allocated memory");
    }
    benchmark::DoNotOptimize(sink);
}

void BM_Frame_Mixed(benchmark::State& s) { RunFrames(s, kMixed); }
void BM_Frame_Bare(benchmark::State& s) { RunFrames(s, kBare); }
void BM_Frame_Asleep(benchmark::State& s) { RunFrames(s, kAsleep); }
void BM_Frame_MoveByTime(benchmark::State& s) { RunFrames(s, kMoveByTime); }
void BM_Frame_MoveBySpeed(benchmark::State& s) { RunFrames(s, kMoveBySpeed); }
void BM_Frame_MoveBySpeedCurve(benchmark::State& s) { RunFrames(s, kMoveByCurve); }
void BM_Frame_BezierMoveByTime(benchmark::State& s) { RunFrames(s, kBezier); }
void BM_Frame_TweenFloat(benchmark::State& s) { RunFrames(s, kTweenFloat); }
void BM_Frame_TweenFloatPingPong(benchmark::State& s) { RunFrames(s, kPingPong); }

} // namespace

BENCHMARK(BM_Frame_Mixed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Bare)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Asleep)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_MoveByTime)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_MoveBySpeed)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_MoveBySpeedCurve)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_BezierMoveByTime)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_TweenFloat)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_TweenFloatPingPong)->Arg(10000)->Unit(benchmark::kMicrosecond);
