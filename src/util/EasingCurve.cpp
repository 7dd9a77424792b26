// The easing formulas in their normalised form: b = start, c = end - start, t = progress 0..1.
#include "util/EasingCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Util::EasingCurve {
namespace {

// Each number form here is a stateless formula that scales a weight by end - start and adds start,
// so a weight below 0 or above 1 leaves the range between the two values. The three-component
// forms call the number form once per component with the same progress, apart from EaseOutBack,
// which is written out with a smaller overshoot. Linear and Spring clamp their progress; the other
// curves take it as given and rely on the caller for its range.
constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves; the position form of EaseOutBack uses 1.
constexpr float kBackOvershoot = 1.70158f;
// With s = 1 the peak passes the end by 1/27 of the distance, against about a tenth with 1.70158.
constexpr float kBackOvershootPosition = 1.0f;
// Each half of EaseInOutBack is scaled by c / 2, so a larger s (about 2.595) is needed to keep the
// overshoot near a tenth of the whole distance.
constexpr float kBackInOutFactor = 1.525f;
// Elastic period and its quarter (the phase offset).
constexpr float kElasticPeriod = 0.3f;
// The offset makes the wave exactly -1 at 0, which is what lets the elastic formulas join their
// end values without a jump.
constexpr float kElasticPhase = kElasticPeriod / 4.0f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Circle curves leave their domain for |t| > 1 (a ping-pong can hand them a slightly negative
// progress); the root of a negative number is taken as 0 rather than producing NaN.
float Root(float x) { return std::sqrt(std::max(x, 0.0f)); }

// Shifted progress runs from -1 to 0: at -1 the bracket is -(s + 1) + s + 1 = 0, at 0 it is 1, so
// s changes the overshoot but not the ends.
float BackOut(float start, float end, float t, float s)
{
    const float c = end - start;
    t -= 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + start;
}

float ElasticWave(float t) { return std::sin((t - kElasticPhase) * (2.0f * kPi) / kElasticPeriod); }

// fn is a plain function pointer, so it can take the number forms but no capturing lambda.
Engine::Vector3 PerComponent(float (*fn)(float, float, float), Engine::Vector3 start, Engine::Vector3 end, float t)
{
    return {fn(start.x, end.x, t), fn(start.y, end.y, t), fn(start.z, end.z, t)};
}

} // namespace

// GetValue only lowers progress to 1, so this clamp is what holds a negative progress at start.
float Linear(float start, float end, float val) { return start + (end - start) * Clamp01(val); }

float Spring(float start, float end, float val)
{
    // The clamp is required: past 1 the base 1 - t turns negative, and pow with exponent 2.2 would
    // give NaN.
    const float t = Clamp01(val);
    // The sine wobble fades out as 1 - t reaches 0, leaving a weight of exactly 1 at the end.
    // Halfway the weight is already about 1.05, so the value passes the end and comes back.
    const float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                    (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * s;
}

// A negative progress is squared, so -0.1 gives 0.01 of the distance above start; the odd powers
// of the cubic and quintic forms go below start instead.
float EaseInQuad(float start, float end, float t) { return (end - start) * t * t + start; }

// Equals 1 - (1 - t)², so t = 0.5 gives 0.75.
float EaseOutQuad(float start, float end, float t) { return -(end - start) * t * (t - 2.0f) + start; }

float EaseInOutQuad(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + start;
    // Subtracts 1, not 2 as the higher powers do, because the next line uses the t * (t - 2) form.
    // For t = 0.75 this leaves 0.5 and a weight of 0.875.
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + start;
}

float EaseInCubic(float start, float end, float t) { return (end - start) * t * t * t + start; }

float EaseOutCubic(float start, float end, float t)
{
    // Moves progress to -1..0 so that the cube plus 1 climbs from 0 to 1; t = 0.5 gives 1 - 0.125
    // = 0.875.
    t -= 1.0f;
    return (end - start) * (t * t * t + 1.0f) + start;
}

float EaseInOutCubic(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t + start;
    // The second half becomes -1..0; adding 2 before halving starts it at c / 2, where the first
    // half stopped.
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + start;
}

float EaseInQuart(float start, float end, float t) { return (end - start) * t * t * t * t + start; }

float EaseOutQuart(float start, float end, float t)
{
    t -= 1.0f;
    // An even power is positive on both sides of 0, so the sign is flipped here, unlike in the
    // cubic and quintic forms: t = 0.5 gives -(0.0625 - 1) = 0.9375.
    return -(end - start) * (t * t * t * t - 1.0f) + start;
}

float EaseInOutQuart(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t * t + start;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + start;
}

float EaseInQuint(float start, float end, float t) { return (end - start) * t * t * t * t * t + start; }

float EaseOutQuint(float start, float end, float t)
{
    t -= 1.0f;
    return (end - start) * (t * t * t * t * t + 1.0f) + start;
}

float EaseInOutQuint(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t * t * t + start;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + start;
}

float EaseInSine(float start, float end, float t)
{
    const float c = end - start;
    // The weight is 1 - cos, about 0.293 at t = 0.5.
    return -c * std::cos(t * (kPi / 2.0f)) + c + start;
}

float EaseOutSine(float start, float end, float t) { return (end - start) * std::sin(t * (kPi / 2.0f)) + start; }

float EaseInOutSine(float start, float end, float t)
{
    return -(end - start) / 2.0f * (std::cos(kPi * t) - 1.0f) + start;
}

// No special case at the ends: t = 0 gives start + c / 1024.
float EaseInExpo(float start, float end, float t) { return (end - start) * std::exp2(10.0f * (t - 1.0f)) + start; }

// Exact at t = 0, but t = 1 stops c / 1024 short of the end.
float EaseOutExpo(float start, float end, float t) { return (end - start) * (1.0f - std::exp2(-10.0f * t)) + start; }

// The halves meet at c / 2, while both ends miss by c / 2048.
float EaseInOutExpo(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * std::exp2(10.0f * (t - 1.0f)) + start;
    t -= 1.0f;
    return c / 2.0f * (2.0f - std::exp2(-10.0f * t)) + start;
}

float EaseInCirc(float start, float end, float t) { return -(end - start) * (Root(1.0f - t * t) - 1.0f) + start; }

float EaseOutCirc(float start, float end, float t)
{
    t -= 1.0f;
    // For t = -0.1 the shifted progress is -1.1 and Root gives 0, so the value rests at start.
    return (end - start) * Root(1.0f - t * t) + start;
}

float EaseInOutCirc(float start, float end, float t)
{
    const float c = end - start;
    t *= 2.0f;
    if (t < 1.0f)
        return -c / 2.0f * (Root(1.0f - t * t) - 1.0f) + start;
    t -= 2.0f;
    return c / 2.0f * (Root(1.0f - t * t) + 1.0f) + start;
}

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. The first reaches the end value at
// t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and touch 1 at their edges. The
// tests must stay in ascending order, since each branch assumes the earlier ones failed.
float EaseOutBounce(float start, float end, float t)
{
    const float c = end - start;
    if (t < 1.0f / 2.75f)
        return c * (7.5625f * t * t) + start;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + start;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + start;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + start;
}

float EaseInBounce(float start, float end, float t)
{
    const float c = end - start;
    // The out curve run backwards and flipped; passing 0 and c yields a bare offset, so start is
    // added only once.
    return c - EaseOutBounce(0.0f, c, 1.0f - t) + start;
}

float EaseInOutBounce(float start, float end, float t)
{
    const float c = end - start;
    // t = 0.5 takes the second branch, where the bounce offset is 0 and the result is c / 2.
    if (t < 0.5f)
        return EaseInBounce(0.0f, c, t * 2.0f) * 0.5f + start;
    return EaseOutBounce(0.0f, c, t * 2.0f - 1.0f) * 0.5f + c * 0.5f + start;
}

float EaseInBack(float start, float end, float t)
{
    const float s = kBackOvershoot;
    // Dips below start first: at t = 0.5 the weight is about -0.088.
    return (end - start) * t * t * ((s + 1.0f) * t - s) + start;
}

float EaseOutBack(float start, float end, float t) { return BackOut(start, end, t, kBackOvershoot); }

float EaseInOutBack(float start, float end, float t)
{
    const float c = end - start;
    const float s = kBackOvershoot * kBackInOutFactor;
    t *= 2.0f;
    if (t < 1.0f)
        return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + start;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + start;
}

// Elastic curves: amplitude c, period 0.3, phase a quarter period; exact at both ends, `between`
// gives the offset from start for 0 < t < 1.
static float Elastic(float start, float end, float t, float (*between)(float c, float t))
{
    const float c = end - start;
    // Without these exact tests the formulas would miss by a small remainder, c / 2048 for the in
    // and out curves.
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return start + c;
    return between(c, t) + start;
}

float EaseInElastic(float start, float end, float t)
{
    return Elastic(start, end, t, [](float c, float u) {
        u -= 1.0f;
        return -(c * std::exp2(10.0f * u) * ElasticWave(u));
    });
}

float EaseOutElastic(float start, float end, float t)
{
    return Elastic(start, end, t, [](float c, float u) { return c * std::exp2(-10.0f * u) * ElasticWave(u) + c; });
}

// The same period on the doubled progress.
float EaseInOutElastic(float start, float end, float t)
{
    return Elastic(start, end, t, [](float c, float u) {
        // Maps progress to -1..1; at 0 the wave is -1 and both branches give c / 2.
        u = u * 2.0f - 1.0f;
        if (u < 0.0f)
            return -0.5f * (c * std::exp2(10.0f * u) * ElasticWave(u));
        return c * std::exp2(-10.0f * u) * ElasticWave(u) * 0.5f + c;
    });
}

// Peaks at t = 2/3: a component going from 0 to 27 reaches 28 before settling.
Engine::Vector3 EaseOutBack(Engine::Vector3 start, Engine::Vector3 end, float t)
{
    return {BackOut(start.x, end.x, t, kBackOvershootPosition), BackOut(start.y, end.y, t, kBackOvershootPosition),
            BackOut(start.z, end.z, t, kBackOvershootPosition)};
}

// Name is overloaded, and PerComponent's parameter type picks the number form, so the function
// does not call itself. EaseOutBack must stay out of the list below because it is already defined
// above.
#define UTIL_EASING_PER_COMPONENT(Name)                                                             \
    Engine::Vector3 Name(Engine::Vector3 start, Engine::Vector3 end, float val)                     \
    {                                                                                               \
        return PerComponent(&Name, start, end, val);                                                \
    }

UTIL_EASING_PER_COMPONENT(Linear)
UTIL_EASING_PER_COMPONENT(Spring)
UTIL_EASING_PER_COMPONENT(EaseInQuad)
UTIL_EASING_PER_COMPONENT(EaseOutQuad)
UTIL_EASING_PER_COMPONENT(EaseInOutQuad)
UTIL_EASING_PER_COMPONENT(EaseInCubic)
UTIL_EASING_PER_COMPONENT(EaseOutCubic)
UTIL_EASING_PER_COMPONENT(EaseInOutCubic)
UTIL_EASING_PER_COMPONENT(EaseInQuart)
UTIL_EASING_PER_COMPONENT(EaseOutQuart)
UTIL_EASING_PER_COMPONENT(EaseInOutQuart)
UTIL_EASING_PER_COMPONENT(EaseInQuint)
UTIL_EASING_PER_COMPONENT(EaseOutQuint)
UTIL_EASING_PER_COMPONENT(EaseInOutQuint)
UTIL_EASING_PER_COMPONENT(EaseInSine)
UTIL_EASING_PER_COMPONENT(EaseOutSine)
UTIL_EASING_PER_COMPONENT(EaseInOutSine)
UTIL_EASING_PER_COMPONENT(EaseInExpo)
UTIL_EASING_PER_COMPONENT(EaseOutExpo)
UTIL_EASING_PER_COMPONENT(EaseInOutExpo)
UTIL_EASING_PER_COMPONENT(EaseInCirc)
UTIL_EASING_PER_COMPONENT(EaseOutCirc)
UTIL_EASING_PER_COMPONENT(EaseInOutCirc)
UTIL_EASING_PER_COMPONENT(EaseInBounce)
UTIL_EASING_PER_COMPONENT(EaseOutBounce)
UTIL_EASING_PER_COMPONENT(EaseInOutBounce)
UTIL_EASING_PER_COMPONENT(EaseInBack)
UTIL_EASING_PER_COMPONENT(EaseInOutBack)
UTIL_EASING_PER_COMPONENT(EaseInElastic)
UTIL_EASING_PER_COMPONENT(EaseOutElastic)
UTIL_EASING_PER_COMPONENT(EaseInOutElastic)

#undef UTIL_EASING_PER_COMPONENT

} // namespace Util::EasingCurve
