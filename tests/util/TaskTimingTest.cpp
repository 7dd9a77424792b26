// Frame-by-frame timing shared by every move and tween: the value each frame shows, the frame in
// which onComplete runs, stopping early, disabling the host, and the time base under time scale 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimationHarness.h"
#include "util/Move.h"
#include "util/Tween.h"

using namespace UtilTest;
using Util::EasingCurve::EASING_TYPE;
using Engine::Vector3;

namespace {

// Collects what one run produces. It must outlive the task, since the callbacks built below hold a
// reference to it.
struct TimedRun {
    AnimationHarness harness;
    // Starts far outside the expected 0 to 1, so a tween that never reports fails the comparison
    // instead of passing as a start value.
    float reported = -100.0f;
    int completions = 0;
};

// Every case runs 0.25 s (four frames) from 0 to 1: the target's x, or the value reported.
struct Operation {
    const char* name;
    bool unscaled;
    std::function<Engine::FrameTask(TimedRun&)> make;
    bool reports; // a tween (the value is reported) rather than a move
    // Index 0 is checked right after the start, before any step, so an entry's index equals the
    // number of frames stepped.
    std::vector<float> expected; // after the start, then after each frame up to completion
    // Number of steps after the start at which onComplete has run; 4 means not yet after three
    // steps.
    int completeStep;
};

Util::Action<> CountCompletion(TimedRun& run)
{
    return [&run] { ++run.completions; };
}

Util::Action<float> Record(TimedRun& run)
{
    return [&run](float v) { run.reported = v; };
}

// The points lie 1 apart on x, so under linear easing the target's x is the progress itself and
// moves can share expected values with tweens.
const Vector3 kFrom{0, 0, 0};
const Vector3 kTo{1, 0, 0};

std::vector<Operation> Operations()
{
    using namespace Util;
    // These runs already count a frame at the start: 0.25 s in four frames is 0.0625 s a frame, a
    // quarter of the way. Progress reaches 1 after three steps, and onComplete follows one frame
    // later, which is why 1.0 stands twice.
    const std::vector<float> advancing{0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    // The eased MoveBySpeed shows the start position first and so lags a quarter behind; its end
    // value and its completion fall in the same frame.
    const std::vector<float> showingStart{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // There and back share the 0.25 s, so a frame covers half of one direction: up to 1 after one
    // step, back at 0 after three, then 0 once more on completion.
    const std::vector<float> pingPong{0.5f, 1.0f, 0.5f, 0.0f, 0.0f};
    auto byTime = [](bool unscaled) {
        return [unscaled](TimedRun& r) {
            return Move::MoveByTime(r.harness.Target(), kFrom, kTo, true, 0.25f, EASING_TYPE::linear,
                                    CountCompletion(r), unscaled);
        };
    };
    // Speed 4 over a distance of 1 takes 1/4 = 0.25 s, the same length as the timed runs.
    auto bySpeed = [](bool unscaled) {
        return [unscaled](TimedRun& r) {
            return Move::MoveBySpeed(r.harness.Target(), kFrom, kTo, true, unscaled, 4.0f, EASING_TYPE::linear,
                                     CountCompletion(r));
        };
    };
    auto bezier = [](bool realTime) {
        return [realTime](TimedRun& r) {
            // Evenly spaced control points on a line: the curve's x equals its parameter.
            return Move::BezierMoveByTime(r.harness.Target(), Move::GetRandomBezierPosSmall(kFrom, {0.5f, 0, 0}, kTo),
                                          true, realTime, 0.25f, EASING_TYPE::linear, CountCompletion(r));
        };
    };
    auto tween = [](bool unscaled) {
        return [unscaled](TimedRun& r) {
            return Tween::TweenFloat(0.0f, 1.0f, 0.25f, unscaled, EASING_TYPE::linear, CountCompletion(r), Record(r));
        };
    };
    auto curved = [](TimedRun& r) {
        return Move::MoveBySpeed(r.harness.Target(), kFrom, kTo, true, 4.0f, AnimationCurve::Linear(0, 0, 1, 1),
                                 CountCompletion(r));
    };
    // A loop count of 1 gives a single there-and-back cycle. This call takes no time-base
    // argument, and the table lists it as scaled.
    auto pingPongOnce = [](TimedRun& r) {
        return Tween::TweenFloatPingPong(0.0f, 1.0f, 0.25f, 1, EASING_TYPE::linear, CountCompletion(r), Record(r));
    };
    return {
        {"MoveByTime", false, byTime(false), false, advancing, 4},
        {"MoveByTime unscaled", true, byTime(true), false, advancing, 4},
        {"MoveBySpeed eased", false, bySpeed(false), false, showingStart, 4},
        {"MoveBySpeed eased unscaled", true, bySpeed(true), false, showingStart, 4},
        {"MoveBySpeed curve", false, curved, false, advancing, 4},
        {"BezierMoveByTime", false, bezier(false), false, advancing, 4},
        {"BezierMoveByTime real time", true, bezier(true), false, advancing, 4},
        {"TweenFloat", false, tween(false), true, advancing, 4},
        {"TweenFloat unscaled", true, tween(true), true, advancing, 4},
        {"TweenFloatPingPong", false, pingPongOnce, true, pingPong, 4},
    };
}

float ValueOf(TimedRun& run, const Operation& op)
{
    return op.reports ? run.reported : run.harness.Target().GetPosition().x;
}

} // namespace

TEST(TaskTiming, ValuesEachFrameAndCompletionFrame)
{
    for (const auto& op : Operations()) {
        SCOPED_TRACE(op.name);
        TimedRun run;
        // The start itself runs the task's first part, so expected[0] can be checked without a
        // step.
        const auto handle = run.harness.host->StartTask(op.make(run));
        ASSERT_TRUE(handle.IsValid());
        for (int step = 0; step < static_cast<int>(op.expected.size()); ++step) {
            if (step > 0)
                run.harness.Step();
            SCOPED_TRACE("frame " + std::to_string(step));
            EXPECT_NEAR(ValueOf(run, op), op.expected[static_cast<std::size_t>(step)], 1e-6f);
            EXPECT_EQ(run.completions, step >= op.completeStep ? 1 : 0);
        }
        EXPECT_FALSE(run.harness.host->IsTaskRunning(handle));
        // Extra frames would expose a second onComplete call or a value that still changes after
        // the end.
        run.harness.Step(3);
        EXPECT_EQ(run.completions, 1);
        EXPECT_NEAR(ValueOf(run, op), op.expected.back(), 1e-6f);
    }
}

TEST(TaskTiming, StoppedOrDisabledBeforeCompletionKeepsTheLastValue)
{
    for (bool byDisabling : {false, true}) {
        for (const auto& op : Operations()) {
            SCOPED_TRACE(std::string(op.name) + (byDisabling ? " (host disabled)" : " (stopped)"));
            TimedRun run;
            auto handle = run.harness.host->StartTask(op.make(run));
            // Two steps leave the runs midway, two frames short of completion. Comparing with
            // expected[2] proves the run was really moving before it is cut off.
            run.harness.Step(2);
            const float before = ValueOf(run, op);
            EXPECT_NEAR(before, op.expected[2], 1e-6f);
            if (byDisabling)
                run.harness.host->SetEnabled(false);
            else
                run.harness.host->StopTask(handle);
            // Six frames are more than the two that were left, so a run that had survived would
            // complete here and fail the checks.
            run.harness.Step(6);
            EXPECT_EQ(run.completions, 0);
            // Compared exactly, not within a tolerance, because nothing may write the value after
            // the stop.
            EXPECT_EQ(ValueOf(run, op), before);
        }
    }
}

TEST(TaskTiming, TimeScaleZeroFreezesScaledRunsWhileUnscaledOnesComplete)
{
    for (const auto& op : Operations()) {
        SCOPED_TRACE(op.name);
        TimedRun run;
        Engine::Time::SetTimeScale(0.0f);
        // The step makes the current frame one of scale 0 before the task starts. Runs that count
        // the start frame would otherwise take in a normal frame at once and show 0.25 instead of
        // 0.
        run.harness.Step();
        run.harness.host->StartTask(op.make(run));
        // Eight frames: ample for an unscaled run, which needs four, and long enough to show that
        // a scaled one stands still.
        run.harness.Step(op.completeStep + 4);
        if (op.unscaled) {
            EXPECT_EQ(run.completions, 1);
            EXPECT_NEAR(ValueOf(run, op), op.expected.back(), 1e-6f);
            continue;
        }
        EXPECT_EQ(run.completions, 0);
        EXPECT_NEAR(ValueOf(run, op), 0.0f, 1e-6f); // no progress at all
        // Time flows again: the run picks up where it stood.
        Engine::Time::SetTimeScale(1.0f);
        // The start frame had no length and gave no progress, so a run that counts it now needs
        // four frames to reach 1 and a fifth to complete.
        run.harness.Step(op.completeStep + 1);
        EXPECT_EQ(run.completions, 1);
        EXPECT_NEAR(ValueOf(run, op), op.expected.back(), 1e-6f);
    }
    // The time scale is set through a global call and the unscaled branch leaves it at 0, so it is
    // put back whichever kind of operation comes last.
    Engine::Time::SetTimeScale(1.0f);
}
