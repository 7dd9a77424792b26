#pragma once
// A keyframe curve: keys with a time, a value and in and out tangents, evaluated as a cubic Hermite
// spline between neighbouring keys and held at the first and last values outside them.
#include <initializer_list>
#include <memory>
#include <vector>

namespace Util {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth step between the two keys (flat tangents at both).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& GetKeys() const;

private:
    // Shared and never changed after construction: copying a curve (every move that follows one
    // takes a copy) allocates nothing.
    std::shared_ptr<const std::vector<Keyframe>> m_keys;
};

} // namespace Util
