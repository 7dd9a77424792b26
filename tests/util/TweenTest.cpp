/*
 * Checks the reports and completion calls of float tweens, both one-way and ping-pong. Tests start
 * a task on the harness host, step frames and compare the recorded values, where the start itself
 * already gives the first report. Expected counts therefore come to one more than the frames
 * stepped up to completion. The last two tests cover missing callbacks and times of zero or less.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimationHarness.h"
#include "engine/core/Log.h"
#include "util/Tween.h"

using namespace UtilTest;
using Util::EasingCurve::EASING_TYPE;
namespace Tween = Util::Tween;

namespace {

// Joins the test fixture with the harness, so tests call host and Step directly. The callbacks
// capture this and write to the members below.
class TweenTest : public ::testing::Test, public AnimationHarness {
protected:
    Util::Action<> Done()
    {
        return [this] { ++completions; };
    }
    Util::Action<float> Record()
    {
        // Reports are kept in order, so values[i] is the one made after i steps.
        return [this](float v) { values.push_back(v); };
    }
    int completions = 0;
    std::vector<float> values;
};

} // namespace

TEST_F(TweenTest, TweenFloatReportsExactlyTheEndOneFrameAfterProgressReachesOne)
{
    // easeOutExpo falls short of its end at p = 1, so the last two reports differ.
    host->StartTask(Tween::TweenFloat(2.0f, 6.0f, 0.25f, false, EASING_TYPE::easeOutExpo, Done(), Record()));
    Step(3);
    ASSERT_EQ(values.size(), 4u);
    // At p = 1 the curve gives 1 - 2^-10, hence 2 + 4 * 1023/1024 = 5.99609375; the exact 6 comes
    // only with the completing frame.
    EXPECT_FLOAT_EQ(values[3], 2.0f + 4.0f * (1.0f - 1.0f / 1024.0f));
    EXPECT_EQ(completions, 0);
    Step();
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[4], 6.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EaseOutBackTweenOvershootsByATenth)
{
    // Four seconds give 64 frames, sampled densely enough to land within 0.001 of the curve's
    // peak.
    host->StartTask(Tween::TweenFloat(0.0f, 1.0f, 4.0f, false, EASING_TYPE::easeOutBack, Done(), Record()));
    Step(64);
    ASSERT_EQ(completions, 1);
    EXPECT_NEAR(*std::max_element(values.begin(), values.end()), 1.1f, 1e-3f);
}

TEST(Tween, PingPongRunsMaxOfLoopCountAndOneCycles)
{
    struct Case {
        int loopCount;
        int cycles;
    };
    // Counts below 1 still run one cycle: -5 and 0 behave like 1.
    const Case cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}};
    // 0.3 s cycles: p passes 1 by a little in the fifth frame, so the value of that frame is not
    // exactly the start; the completing frame reports the start exactly.
    constexpr int kFramesPerCycle = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE("loopCount " + std::to_string(c.loopCount));
        AnimationHarness run;
        int done = 0;
        std::vector<float> reported;
        run.host->StartTask(Tween::TweenFloatPingPong(2.0f, 6.0f, 0.3f, c.loopCount, EASING_TYPE::easeInQuad,
                                                      [&done] { ++done; }, [&reported](float v) { reported.push_back(v); }));
        // The start covers the first frame of the first cycle, so completion falls one frame after
        // the last cycle's end: step 5 for one cycle, step 15 for three.
        const int completeStep = c.cycles * kFramesPerCycle;
        // Three steps past completion show that onComplete is not called again.
        for (int step = 1; step <= completeStep + 3; ++step) {
            run.Step();
            EXPECT_EQ(done, step >= completeStep ? 1 : 0) << "frame " << step;
        }
        // One report per frame from the start frame to the completing one.
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(completeStep + 1));
        EXPECT_NE(reported[reported.size() - 2], 2.0f);
        EXPECT_EQ(reported.back(), 2.0f);
    }
}

TEST_F(TweenTest, PingPongGoesThereAndBackEachCycle)
{
    host->StartTask(Tween::TweenFloatPingPong(0.0f, 1.0f, 0.25f, 2, EASING_TYPE::linear, Done(), Record()));
    Step(8);
    // Two cycles of four reports, then the completing report of the start value. Exact comparison
    // works because these fractions are exact in binary.
    const std::vector<float> expected{0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessPingPongCyclesUntilStopped)
{
    auto handle = host->StartTask(Tween::TweenFloatPingPong(1.0f, 3.0f, 0.25f, EASING_TYPE::easeInOutSine, Record()));
    // 25 cycles of four frames; the start's own report makes it 101.
    Step(4 * 25);
    EXPECT_TRUE(host->IsTaskRunning(handle));
    EXPECT_EQ(values.size(), 101u);
    EXPECT_GE(*std::min_element(values.begin(), values.end()), 1.0f);
    EXPECT_LE(*std::max_element(values.begin(), values.end()), 3.0f);
    // The peak is hit exactly once a cycle, at reports 1, 5, 9 and so on up to 97.
    EXPECT_EQ(std::count(values.begin(), values.end(), 3.0f), 25);
    host->StopTask(handle);
    const std::size_t reports = values.size();
    Step(10);
    EXPECT_EQ(values.size(), reports);
}

TEST_F(TweenTest, MissingValueCallback)
{
    Engine::Log::Capture log;
    host->StartTask(Tween::TweenFloat(0.0f, 1.0f, 0.25f, false, EASING_TYPE::linear, Done(), {}));
    // Checked before any step: the error is logged during the start.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TweenFloat"));
    host->StartTask(Tween::TweenFloatPingPong(0.0f, 1.0f, 0.25f, 1, EASING_TYPE::linear, Done(), {}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u); // the ping-pong skips reporting silently
    auto endless = host->StartTask(Tween::TweenFloatPingPong(0.0f, 1.0f, 0.25f, EASING_TYPE::linear, {}));
    Step(4);
    // Both finite tweens still call onComplete without a value callback, the one that logged the
    // error included.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(host->IsTaskRunning(endless));
}

TEST(Tween, NonPositiveTimeFinishesInsteadOfRunningForever)
{
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        AnimationHarness run;
        Engine::Log::Capture log;
        int done = 0;
        float last = 0.0f;
        run.host->StartTask(Tween::TweenFloat(0.0f, 5.0f, time, false, EASING_TYPE::linear, [&done] { ++done; },
                                              [&last](float v) { last = v; }));
        // A single step is enough for both times, and the end value is still reported.
        run.Step();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(last, 5.0f);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "time"));
    }
}
