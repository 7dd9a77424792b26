/*
 * Runs number tweens as coroutines that take one step a frame. The exported functions pass their
 * arguments on to Float or PingPong, which move a progress value from 0 to 1, report the eased
 * number and wait for the next frame. Callbacks are taken by value because the coroutine lives on
 * after its caller has returned.
 */
#include "util/Tween.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "util/FrameProgress.h"

namespace Util::Tween {
namespace {

using EasingCurve::EASING_TYPE;
using FrameProgress::Advance;
using FrameProgress::FrameTime;

void Report(const Action<float>& onChange, float value)
{
    if (onChange)
        onChange(value);
}

// Easing works on the fraction and the range is applied afterwards, so falling ranges work too:
// from 10 to 4, an eased 0.5 gives 10 - 6 * 0.5 = 7.
float Eased(float start, float end, float p, EASING_TYPE easing)
{
    return start + (end - start) * EasingCurve::GetValue(0.0f, 1.0f, p, easing);
}

// `cycles` none: repeats until stopped.
Engine::FrameTask PingPong(float start, float end, float time, std::optional<int> cycles, EASING_TYPE easing,
                           Action<> onComplete, Action<float> onChange)
{
    const float duration = FrameProgress::CheckPositive(time, "TweenFloatPingPong", "time");
    // The count is taken down by one as the task starts and again before each further cycle.
    int remaining = cycles ? std::max(*cycles, 1) - 1 : 0;
    while (true) {
        float p = 0.0f;
        while (p < 1.0f) {
            p = Advance(p, FrameTime(false), duration);
            // Easing is applied to x rather than p, so the way back mirrors the way out: p = 0.25
            // and p = 0.75 both give x = 0.5.
            const float x = p < 0.5f ? 2.0f * p : 2.0f * (1.0f - p);
            Report(onChange, Eased(start, end, x, easing));
            co_await Engine::NextFrame();
        }
        // For 3 cycles, remaining starts at 2, falls to 1 and 0 after the first two, and ends the
        // loop after the third.
        if (cycles) {
            if (remaining <= 0)
                break;
            --remaining;
        }
    }
    Report(onChange, start);
    if (onComplete)
        onComplete();
}

Engine::FrameTask Float(float start, float end, float time, bool isUnscaleTime, EASING_TYPE easing,
                        Action<> onComplete, Action<float> onChange)
{
    if (!onChange)
        Engine::Log::Error("TweenFloat: no value callback given; the tween only keeps time");
    const float duration = FrameProgress::CheckPositive(time, "TweenFloat", "time");
    float p = 0.0f;
    while (p < 1.0f) {
        p = Advance(p, FrameTime(isUnscaleTime), duration);
        Report(onChange, Eased(start, end, p, easing));
        co_await Engine::NextFrame();
    }
    // Reports the exact end, whatever rounding the easing left in the previous report.
    Report(onChange, end);
    if (onComplete)
        onComplete();
}

} // namespace

Engine::FrameTask TweenFloat(float start, float end, float time, bool isUnscaleTime, EASING_TYPE easing,
                             Action<> onComplete, Action<float> onChange)
{
    return Float(start, end, time, isUnscaleTime, easing, std::move(onComplete), std::move(onChange));
}

Engine::FrameTask TweenFloatPingPong(float start, float end, float time, int loopCount, EASING_TYPE easing,
                                     Action<> onComplete, Action<float> onChange)
{
    return PingPong(start, end, time, loopCount, easing, std::move(onComplete), std::move(onChange));
}

Engine::FrameTask TweenFloatPingPong(float start, float end, float time, EASING_TYPE easing, Action<float> onChange)
{
    return PingPong(start, end, time, std::nullopt, easing, {}, std::move(onChange));
}

} // namespace Util::Tween
