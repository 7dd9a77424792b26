#pragma once
// Number tweens that report each frame's value to a callback. Each operation only creates the
// frame task; the calling component starts it and may stop it through the handle. A stopped tween
// never calls onComplete; the last value it reported stands.
#include "engine/core/FrameTask.h"
#include "util/Action.h"
#include "util/EasingCurve.h"

namespace Util::Tween {

// Reports start + (end - start) * eased(p) with p += frame time / time, advancing already in the
// first frame. One frame after p reaches 1 it reports exactly `end`, then calls onComplete.
// `onChange` is required: without it the tween logs an error and only keeps time.
Engine::FrameTask TweenFloat(float start, float end, float time, bool isUnscaleTime, EasingCurve::EASING_TYPE easing,
                             Action<> onComplete, Action<float> onChange);

// Cycles start -> end -> start in `time` seconds of game time each (x = 2p, then 2(1 - p)). After
// max(loopCount, 1) cycles it reports exactly `start`, then calls onComplete.
Engine::FrameTask TweenFloatPingPong(float start, float end, float time, int loopCount,
                                     EasingCurve::EASING_TYPE easing, Action<> onComplete, Action<float> onChange);

// The same cycle, repeated until the task is stopped.
Engine::FrameTask TweenFloatPingPong(float start, float end, float time, EasingCurve::EASING_TYPE easing,
                                     Action<float> onChange);

} // namespace Util::Tween
