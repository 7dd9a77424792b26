#pragma once
// Timed moves of a scene object along a straight line or a Bézier path. Each operation only
// creates the frame task; the calling component starts it (StartTask), may keep the handle to stop
// it early, and the task ends by itself when it completes or when that component is disabled.
// A stopped move never calls onComplete and leaves the object where its last frame put it.
//
// Every move follows its target through a weak handle: when the target's object is destroyed,
// MoveByTime completes at once (calling onComplete); the other moves stop without calling it.
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "util/Action.h"
#include "util/AnimationCurve.h"
#include "util/EasingCurve.h"

namespace Util::Move {

// Levels of a Bézier path: level k holds n - k points. Level 0 holds the control points (first =
// start, last = end); the other levels are working storage overwritten every frame, and the single
// point of the last level is the position on the curve.
using BezierPath = std::vector<std::vector<Engine::Vector3>>;

// Progress += frame time / (distance / speed), eased by `type`. The first frame shows the eased
// value at 0 without advancing; completes in the frame where progress reaches 1.
Engine::FrameTask MoveBySpeed(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 to, bool isWorld,
                              bool isUnscaleTime, float speed, EasingCurve::EASING_TYPE type,
                              Action<> onComplete);

// Progress += game frame time / (distance / speed), shaped by `curve` (its output clamped to 0..1),
// then blended straight from -> to. Advances already in the first frame; completes one frame after
// progress reaches 1.
Engine::FrameTask MoveBySpeed(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 to, bool isWorld,
                              float speed, AnimationCurve curve, Action<> onComplete);

// Progress += frame time / time, eased by `type`. Advances already in the first frame; completes one
// frame after progress reaches 1, or at once when the target has been destroyed.
Engine::FrameTask MoveByTime(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 to, bool isWorld,
                             float time, EasingCurve::EASING_TYPE type, Action<> onComplete,
                             bool isUnscaledTIme = false);

// Jumps to the first control point, then progress += frame time / moveTime; the eased progress,
// clamped to 0..1, is evaluated on the path (De Casteljau over its levels, no allocation per frame).
// Completes one frame after progress reaches 1, at the last control point. The path belongs to the
// move; a path whose working levels are missing or short gets them sized once at the start.
Engine::FrameTask BezierMoveByTime(Engine::Transform& target, BezierPath array_move, bool isWorld, bool isRealTime,
                                   float moveTime, EasingCurve::EASING_TYPE easingType, Action<> onComplete);

// A three-level quadratic path from `from` through the control point `secPosi` to `to`. It draws no
// random number: the caller chooses `secPosi`.
BezierPath GetRandomBezierPosSmall(Engine::Vector3 from, Engine::Vector3 secPosi, Engine::Vector3 to);

} // namespace Util::Move
