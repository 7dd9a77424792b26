/*
 * Moves a scene object over several frames, along a straight line or a Bezier curve. The public
 * functions turn the transform into a weak handle plus pointer and pass it to a coroutine that
 * takes its arguments by value, so it can outlive the call. The coroutine raises a progress
 * towards 1 by frame time, shapes it with an easing or a curve, places the object and waits for
 * the next frame. Each placement first checks that the object still exists. The end point is set
 * exactly before the completion callback runs.
 */
#include "util/Move.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "util/FrameProgress.h"

namespace Util::Move {
namespace {

using Engine::Vector3;
using EasingCurve::EASING_TYPE;
using FrameProgress::Advance;
using FrameProgress::FrameTime;
// The moved object: its pointer for the moves, and a weak handle that tells when it is gone.
// Objects are destroyed on the main thread only, between a check and the move that follows it.
struct Target {
    std::weak_ptr<Engine::SceneObject> handle;
    Engine::SceneObject* object = nullptr;

    // The handle must be tested first: once it has expired, the raw pointer dangles and the second
    // test would read freed memory.
    bool IsGone() const { return handle.expired() || object->IsDestroyed(); }
};

Target HandleOf(Engine::Transform& target) { return {target.GetGameObject().GetWeak(), &target.GetGameObject()}; }

// Places the target, unless its object has been destroyed (then false).
bool Place(const Target& target, Vector3 position, bool isWorld)
{
    if (target.IsGone())
        return false;
    // The end points must be given in the space chosen here, world or relative to the parent.
    if (isWorld)
        target.object->GetTransform().SetPosition(position);
    else
        target.object->GetTransform().SetLocalPosition(position);
    return true;
}

bool IsGone(const Target& target) { return target.IsGone(); }

void Invoke(const Action<>& action)
{
    if (action)
        action();
}

float ArrivalTime(Vector3 from, Vector3 to, float speed, std::string_view operation)
{
    const float checked = FrameProgress::CheckPositive(speed, operation, "speed");
    // Distance over speed gives the duration: 10 units at speed 4 take 2.5 s, so a frame of 0.05 s
    // adds 0.02 to the progress. A rejected speed yields 0, which Advance turns into immediate
    // arrival.
    return checked > 0.0f ? Vector3::Distance(from, to) / checked : 0.0f;
}

Engine::FrameTask EasedBySpeed(Target target, Vector3 from, Vector3 to, bool isWorld, bool isUnscaleTime,
                               float speed, EASING_TYPE type, Action<> onComplete)
{
    const float arrival = ArrivalTime(from, to, speed, "MoveBySpeed");
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Placing before waiting shows the start position for a frame; the other moves advance
        // first.
        if (!Place(target, EasingCurve::GetValue(from, to, progress, type), isWorld))
            co_return;
        co_await Engine::NextFrame();
        progress = Advance(progress, FrameTime(isUnscaleTime), arrival);
    }
    // The loop ends without placing progress 1, so this step brings the object to the end. A
    // destroyed target skips the callback.
    if (!Place(target, to, isWorld))
        co_return;
    Invoke(onComplete);
}

Engine::FrameTask CurvedBySpeed(Target target, Vector3 from, Vector3 to, bool isWorld, float speed,
                                AnimationCurve curve, Action<> onComplete)
{
    const float arrival = ArrivalTime(from, to, speed, "MoveBySpeed");
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = Advance(progress, FrameTime(false), arrival);
        // Progress may pass 1 on the last step (0.98 + 0.05 = 1.03). Clamping the curve's result
        // keeps the object between the two end points whatever the curve returns.
        const float shaped = std::clamp(curve.Evaluate(progress), 0.0f, 1.0f);
        if (!Place(target, Vector3::Lerp(from, to, shaped), isWorld))
            co_return;
        co_await Engine::NextFrame();
    }
    // A curve that ends at, say, 0.9 leaves the object short; this closes the gap one frame later.
    if (!Place(target, to, isWorld))
        co_return;
    Invoke(onComplete);
}

Engine::FrameTask ByTime(Target target, Vector3 from, Vector3 to, bool isWorld, float time, EASING_TYPE type,
                         Action<> onComplete, bool isUnscaled)
{
    const float duration = FrameProgress::CheckPositive(time, "MoveByTime", "time");
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = Advance(progress, FrameTime(isUnscaled), duration);
        if (!Place(target, EasingCurve::GetValue(from, to, progress, type), isWorld))
            break;
        co_await Engine::NextFrame();
    }
    if (!IsGone(target))
        Place(target, to, isWorld);
    // Reached also when the target was destroyed midway, unlike in the other moves, so the
    // callback must not rely on the object being alive.
    Invoke(onComplete);
}

// Gives every working level the size its place in the path needs (no change for a well-formed path).
void SizeLevels(BezierPath& path)
{
    // Three control points need levels of 3, 2 and 1 points. The first level must not be empty, or
    // Evaluate would have no last point to return.
    const std::size_t count = path.front().size();
    path.resize(count);
    for (std::size_t k = 1; k < count; ++k)
        path[k].resize(count - k);
}

// De Casteljau's construction at v; the point of the last level is the position on the curve.
Vector3 Evaluate(BezierPath& path, float v)
{
    const std::size_t count = path.size();
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const auto& level = path[k];
        auto& next = path[k + 1];
        // Each pass blends neighbours into the next level: 0, 10, 0 at v = 0.5 becomes 5, 5 and
        // then 5. Level 0 is only read, so the control points survive for the next frame.
        for (std::size_t j = 0; j + k + 1 < count; ++j)
            next[j] = level[j] + (level[j + 1] - level[j]) * v;
    }
    return path.back().front();
}

Engine::FrameTask Bezier(Target target, BezierPath path, bool isWorld, bool isRealTime, float moveTime,
                         EASING_TYPE easingType, Action<> onComplete)
{
    // With no points the object stays where it is, yet the callback still runs, so a caller
    // waiting for it is not stuck.
    if (path.empty() || path.front().empty()) {
        Engine::Log::Error("BezierMoveByTime: the path has no control points; finishing at once");
        Invoke(onComplete);
        co_return;
    }
    SizeLevels(path);
    const float duration = FrameProgress::CheckPositive(moveTime, "BezierMoveByTime", "moveTime");
    if (!Place(target, path.front().front(), isWorld))
        co_return;
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = Advance(progress, FrameTime(isRealTime), duration);
        // Easings that overshoot are held to the curve's ends here, whereas the straight eased
        // moves let them pass the end points.
        const float v = std::clamp(EasingCurve::GetValue(0.0f, 1.0f, progress, easingType), 0.0f, 1.0f);
        if (!Place(target, Evaluate(path, v), isWorld))
            co_return;
        co_await Engine::NextFrame();
    }
    if (!Place(target, path.front().back(), isWorld))
        co_return;
    Invoke(onComplete);
}

} // namespace

Engine::FrameTask MoveBySpeed(Engine::Transform& target, Vector3 from, Vector3 to, bool isWorld, bool isUnscaleTime,
                              float speed, EASING_TYPE type, Action<> onComplete)
{
    return EasedBySpeed(HandleOf(target), from, to, isWorld, isUnscaleTime, speed, type, std::move(onComplete));
}

Engine::FrameTask MoveBySpeed(Engine::Transform& target, Vector3 from, Vector3 to, bool isWorld, float speed,
                              AnimationCurve curve, Action<> onComplete)
{
    return CurvedBySpeed(HandleOf(target), from, to, isWorld, speed, std::move(curve), std::move(onComplete));
}

Engine::FrameTask MoveByTime(Engine::Transform& target, Vector3 from, Vector3 to, bool isWorld, float time,
                             EASING_TYPE type, Action<> onComplete, bool isUnscaledTIme)
{
    return ByTime(HandleOf(target), from, to, isWorld, time, type, std::move(onComplete), isUnscaledTIme);
}

Engine::FrameTask BezierMoveByTime(Engine::Transform& target, BezierPath array_move, bool isWorld, bool isRealTime,
                                   float moveTime, EASING_TYPE easingType, Action<> onComplete)
{
    return Bezier(HandleOf(target), std::move(array_move), isWorld, isRealTime, moveTime, easingType,
                  std::move(onComplete));
}

BezierPath GetRandomBezierPosSmall(Vector3 from, Vector3 secPosi, Vector3 to)
{
    // The middle point pulls the curve without lying on it in general: halfway, the position is a
    // quarter of each end plus half of it. The zero vectors are working space that Evaluate
    // overwrites.
    return {{from, secPosi, to}, {Vector3{}, Vector3{}}, {Vector3{}}};
}

} // namespace Util::Move
