/*
 * Builds keyframe curves and evaluates them. The constructor sorts the keys once into a constant
 * vector, and Evaluate relies on that order for its end checks and its binary search.
 */
#include "util/AnimationCurve.h"

#include <algorithm>

namespace Util {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    // Stable, so keys with equal times keep their given order; the later one then starts the
    // segment that follows.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::GetKeys() const
{
    static const std::vector<Keyframe> none;
    return m_keys ? *m_keys : none;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    const float span = timeEnd - timeStart;
    // Two keys at the same time would divide by zero, so the slope becomes 0.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    const std::vector<Keyframe>& keys = GetKeys();
    if (keys.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also returns the first value instead of reaching
    // the search.
    if (!(time > keys.front().time))
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // The checks above leave a time after the first key and before the last, so both neighbours
    // exist and the span is positive.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and two tangents; tangents are slopes, hence the factor
    // span. EaseInOut(0, 0, 1, 1) at 0.25 gives h01 = 0.15625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace Util
