#pragma once
// Easing curves: the eased value between a start and an end at a progress from 0 to 1. Every curve
// has a number form and a three-component form that applies the number formula per component
// (the one exception is EaseOutBack, whose three-component form overshoots less).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Vector3.h"

namespace Util::EasingCurve {

enum class EASING_TYPE : int32_t {
    immediate = 0,
    linear = 1,
    spring = 2,
    easeInQuad = 3,
    easeOutQuad = 4,
    easeInOutQuad = 5,
    easeInCubic = 6,
    easeOutCubic = 7,
    easeInOutCubic = 8,
    easeInQuart = 9,
    easeOutQuart = 10,
    easeInOutQuart = 11,
    easeInQuint = 12,
    easeOutQuint = 13,
    easeInOutQuint = 14,
    easeInSine = 15,
    easeOutSine = 16,
    easeInOutSine = 17,
    easeInExpo = 18,
    easeOutExpo = 19,
    easeInOutExpo = 20,
    easeInCirc = 21,
    easeOutCirc = 22,
    easeInOutCirc = 23,
    easeInBounce = 24,
    easeOutBounce = 25,
    easeInOutBounce = 26,
    easeInBack = 27,
    easeOutBack = 28,
    easeInOutBack = 29,
    easeInElastic = 30,
    easeOutElastic = 31,
    easeInOutElastic = 32,
};

inline constexpr int32_t EASING_TYPE_COUNT = 33;

// The member's name as written in data ("easeOutBack"); empty for a value outside the enumeration.
std::string_view GetName(EASING_TYPE type);
// The member of that name; none for an unknown name.
std::optional<EASING_TYPE> FindType(std::string_view name);

// Progress is first lowered to at most 1. immediate, linear and values outside the enumeration blend
// straight with the progress also raised to at least 0; every other curve receives a negative
// progress unchanged.
float GetValue(float start, float end, float val, EASING_TYPE type);
Engine::Vector3 GetValue(Engine::Vector3 start, Engine::Vector3 end, float val, EASING_TYPE type);

#define UTIL_EASING_CURVE(Name)                                                                     \
    float Name(float start, float end, float val);                                                 \
    Engine::Vector3 Name(Engine::Vector3 start, Engine::Vector3 end, float val);

UTIL_EASING_CURVE(Linear)
UTIL_EASING_CURVE(Spring)
UTIL_EASING_CURVE(EaseInQuad)
UTIL_EASING_CURVE(EaseOutQuad)
UTIL_EASING_CURVE(EaseInOutQuad)
UTIL_EASING_CURVE(EaseInCubic)
UTIL_EASING_CURVE(EaseOutCubic)
UTIL_EASING_CURVE(EaseInOutCubic)
UTIL_EASING_CURVE(EaseInQuart)
UTIL_EASING_CURVE(EaseOutQuart)
UTIL_EASING_CURVE(EaseInOutQuart)
UTIL_EASING_CURVE(EaseInQuint)
UTIL_EASING_CURVE(EaseOutQuint)
UTIL_EASING_CURVE(EaseInOutQuint)
UTIL_EASING_CURVE(EaseInSine)
UTIL_EASING_CURVE(EaseOutSine)
UTIL_EASING_CURVE(EaseInOutSine)
UTIL_EASING_CURVE(EaseInExpo)
UTIL_EASING_CURVE(EaseOutExpo)
UTIL_EASING_CURVE(EaseInOutExpo)
UTIL_EASING_CURVE(EaseInCirc)
UTIL_EASING_CURVE(EaseOutCirc)
UTIL_EASING_CURVE(EaseInOutCirc)
UTIL_EASING_CURVE(EaseInBounce)
UTIL_EASING_CURVE(EaseOutBounce)
UTIL_EASING_CURVE(EaseInOutBounce)
UTIL_EASING_CURVE(EaseInBack)
UTIL_EASING_CURVE(EaseOutBack)
UTIL_EASING_CURVE(EaseInOutBack)
UTIL_EASING_CURVE(EaseInElastic)
UTIL_EASING_CURVE(EaseOutElastic)
UTIL_EASING_CURVE(EaseInOutElastic)

#undef UTIL_EASING_CURVE

} // namespace Util::EasingCurve
