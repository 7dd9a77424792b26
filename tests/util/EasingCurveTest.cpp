/*
 * Checks the easing functions against hand-computed numbers, both through the GetValue dispatcher
 * and by calling single curves directly. The tests cover the shape inside 0..1, the clamping of
 * progress outside it, the exactness of the two ends, and the agreement of the float and Vector3
 * forms. One curve, easeOutBack, differs on purpose between those two forms, so it has a test of
 * its own and is left out of the general comparison. A final test ties each enumerator to its name
 * and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "util/EasingCurve.h"

using namespace Util::EasingCurve;
using Engine::Vector3;

namespace {

// A row fixes one point of one curve on the 0..1 range; the test rescales it for other ranges. For
// example easeInOutBounce at 0.25 is half of easeInBounce at 0.5, 0.234375 / 2 = 0.1171875.
struct ReferenceCase {
    EASING_TYPE type;
    float t;
    float expected; // normalised value (start 0, end 1)
};

// Values of the normalised curves worked out by hand from their equations.
const ReferenceCase kReference[] = {
    {EASING_TYPE::linear, 0.3f, 0.3f},
    {EASING_TYPE::spring, 0.5f, 1.0510158f},
    {EASING_TYPE::easeInQuad, 0.5f, 0.25f},
    {EASING_TYPE::easeOutQuad, 0.5f, 0.75f},
    {EASING_TYPE::easeInOutQuad, 0.25f, 0.125f},
    {EASING_TYPE::easeInOutQuad, 0.75f, 0.875f},
    {EASING_TYPE::easeInCubic, 0.5f, 0.125f},
    {EASING_TYPE::easeOutCubic, 0.5f, 0.875f},
    {EASING_TYPE::easeInOutCubic, 0.25f, 0.0625f},
    {EASING_TYPE::easeInQuart, 0.5f, 0.0625f},
    {EASING_TYPE::easeOutQuart, 0.5f, 0.9375f},
    {EASING_TYPE::easeInOutQuart, 0.25f, 0.03125f},
    {EASING_TYPE::easeInQuint, 0.5f, 0.03125f},
    {EASING_TYPE::easeOutQuint, 0.5f, 0.96875f},
    {EASING_TYPE::easeInOutQuint, 0.75f, 0.984375f},
    {EASING_TYPE::easeInSine, 0.5f, 0.29289322f},
    {EASING_TYPE::easeOutSine, 0.5f, 0.70710678f},
    {EASING_TYPE::easeInOutSine, 0.25f, 0.14644661f},
    {EASING_TYPE::easeInExpo, 0.5f, 0.03125f},
    {EASING_TYPE::easeOutExpo, 0.5f, 0.96875f},
    {EASING_TYPE::easeInOutExpo, 0.25f, 0.015625f},
    {EASING_TYPE::easeInOutExpo, 0.75f, 0.984375f},
    {EASING_TYPE::easeInCirc, 0.5f, 0.13397460f},
    {EASING_TYPE::easeOutCirc, 0.5f, 0.86602540f},
    {EASING_TYPE::easeInOutCirc, 0.25f, 0.06698730f},
    {EASING_TYPE::easeOutBounce, 0.2f, 0.3025f},
    {EASING_TYPE::easeOutBounce, 0.5f, 0.765625f},
    {EASING_TYPE::easeOutBounce, 0.8f, 0.94f},
    {EASING_TYPE::easeOutBounce, 0.95f, 0.98453125f},
    {EASING_TYPE::easeInBounce, 0.5f, 0.234375f},
    {EASING_TYPE::easeInOutBounce, 0.25f, 0.1171875f},
    {EASING_TYPE::easeInOutBounce, 0.75f, 0.8828125f},
    {EASING_TYPE::easeInBack, 0.5f, -0.0876975f},
    {EASING_TYPE::easeOutBack, 0.5f, 1.0876975f},
    {EASING_TYPE::easeInOutBack, 0.25f, -0.0996818f},
    {EASING_TYPE::easeInElastic, 0.5f, -0.015625f},
    {EASING_TYPE::easeOutElastic, 0.5f, 1.015625f},
    {EASING_TYPE::easeInOutElastic, 0.25f, -0.0078125f},
};

// Relies on the enumerators running without gaps from 0 up to EASING_TYPE_COUNT - 1, since the
// tests walk them by index.
EASING_TYPE TypeAt(int i) { return static_cast<EASING_TYPE>(i); }

} // namespace

TEST(EasingCurve, CurvesMatchTheirEquations)
{
    for (const auto& c : kReference) {
        SCOPED_TRACE(std::string(GetName(c.type)) + " at " + std::to_string(c.t));
        // The second check stretches the curve over a width of 8, so a deviation grows by the same
        // factor; that is why its tolerance is ten times wider. With easeInQuad at 0.5 it expects
        // -2 + 8 * 0.25 = 0.
        EXPECT_NEAR(GetValue(0.0f, 1.0f, c.t, c.type), c.expected, 1e-5f);
        // The same shape scaled onto another range: b + c * f(t).
        EXPECT_NEAR(GetValue(-2.0f, 6.0f, c.t, c.type), -2.0f + 8.0f * c.expected, 1e-4f);
    }
}

TEST(EasingCurve, DispatchLowersProgressAndClampsOnlyTheStraightBlend)
{
    struct Case {
        EASING_TYPE type;
        float val;
        float expected;
    };
    // All rows use the range 0..10. Negative progress is not clamped for the plain curves:
    // easeInQuad at -0.5 gives 10 * 0.25 = 2.5, and easeInCubic gives 10 * -0.125 = -1.25.
    const Case cases[] = {
        {EASING_TYPE::easeInQuad, 1.7f, 10.0f},   // lowered to 1
        {EASING_TYPE::linear, -0.5f, 0.0f},       // raised to 0
        {EASING_TYPE::immediate, -0.5f, 0.0f},    // raised to 0
        {EASING_TYPE::linear, 3.0f, 10.0f},       // lowered to 1
        {EASING_TYPE::easeInQuad, -0.5f, 2.5f},   // negative reaches the curve
        {EASING_TYPE::easeInCubic, -0.5f, -1.25f},
        {EASING_TYPE::spring, -0.5f, 0.0f},       // spring raises to 0 too
        {EASING_TYPE::spring, 2.0f, 10.0f},
        {static_cast<EASING_TYPE>(33), 0.4f, 4.0f}, // outside the enumeration: straight blend
        {static_cast<EASING_TYPE>(-1), -0.4f, 0.0f},
        {static_cast<EASING_TYPE>(99), 1.4f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.val));
        EXPECT_NEAR(GetValue(0.0f, 10.0f, c.val, c.type), c.expected, 1e-5f);
        // The Vector3 overload has to clamp by the same rules as the float one, so both are held
        // to the same expected number.
        const Vector3 v = GetValue(Vector3{0, 0, 0}, Vector3{10, 10, 10}, c.val, c.type);
        EXPECT_NEAR(v.x, c.expected, 1e-5f);
        EXPECT_NEAR(v.z, c.expected, 1e-5f);
    }
}

TEST(EasingCurve, ImmediateEqualsTheLinearBlend)
{
    // The step of 0.125 is exact in binary, so the loop lands precisely on 0 and 1 as well as on
    // two values beyond each end.
    for (float t = -0.25f; t <= 1.25f; t += 0.125f)
        EXPECT_FLOAT_EQ(GetValue(0.0f, 1.0f, t, EASING_TYPE::immediate), GetValue(0.0f, 1.0f, t, EASING_TYPE::linear))
            << t;
}

TEST(EasingCurve, LinearCalledDirectlyClamps)
{
    // These calls bypass GetValue, so the clamp at both ends has to be in Linear itself and not
    // just in the dispatcher.
    EXPECT_FLOAT_EQ(Linear(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Linear(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Linear(Vector3{0, 0, 0}, Vector3{1, 2, 3}, 5.0f), (Vector3{1, 2, 3}));
}

TEST(EasingCurve, EveryCurveStartsAndEndsOnItsRangeExceptExpo)
{
    for (int i = 0; i < EASING_TYPE_COUNT; ++i) {
        const EASING_TYPE type = TypeAt(i);
        SCOPED_TRACE(std::string(GetName(type)));
        const bool expo = type == EASING_TYPE::easeInExpo || type == EASING_TYPE::easeOutExpo ||
                          type == EASING_TYPE::easeInOutExpo;
        // The expo curves miss their ends by at most 1/1024 of the range. Over the width of 4 used
        // here that is about 0.0039, inside 0.01 but far outside 1e-5.
        const float tolerance = expo ? 0.01f : 1e-5f;
        EXPECT_NEAR(GetValue(3.0f, 7.0f, 0.0f, type), 3.0f, tolerance);
        EXPECT_NEAR(GetValue(3.0f, 7.0f, 1.0f, type), 7.0f, tolerance);
    }
}

TEST(EasingCurve, ExpoHasNoSpecialEnds)
{
    // The exponential term is 2^-10 = 1/1024 at the end where it should vanish, and no special
    // case replaces it. The in-out form halves it, which gives 10/2048 at 0.
    EXPECT_FLOAT_EQ(GetValue(0.0f, 10.0f, 0.0f, EASING_TYPE::easeInExpo), 10.0f / 1024.0f);
    EXPECT_FLOAT_EQ(EaseInExpo(5.0f, 15.0f, 0.0f), 5.0f + 10.0f / 1024.0f);
    EXPECT_FLOAT_EQ(EaseOutExpo(0.0f, 10.0f, 1.0f), 10.0f * (1.0f - 1.0f / 1024.0f));
    EXPECT_FLOAT_EQ(EaseInOutExpo(0.0f, 10.0f, 0.0f), 10.0f / 2048.0f);
    EXPECT_FLOAT_EQ(EaseInOutExpo(0.0f, 10.0f, 1.0f), 5.0f * (2.0f - 1.0f / 1024.0f));
}

TEST(EasingCurve, ElasticEndsAreExact)
{
    for (auto type : {EASING_TYPE::easeInElastic, EASING_TYPE::easeOutElastic, EASING_TYPE::easeInOutElastic}) {
        SCOPED_TRACE(std::string(GetName(type)));
        // Compared without a tolerance: the elastic curves must return the given bounds
        // themselves, not a sine product that merely comes close.
        EXPECT_EQ(GetValue(1.5f, 4.25f, 0.0f, type), 1.5f);
        EXPECT_EQ(GetValue(1.5f, 4.25f, 1.0f, type), 4.25f);
    }
}

namespace {

// The highest value of the normalised curve over a fine scan of t, and where it is.
template <class Eval>
std::pair<float, float> Peak(Eval eval)
{
    float best = -1e9f;
    float at = 0.0f;
    // 3001 samples include both ends, and i = 2000 falls on t = 2/3, where the position form of
    // easeOutBack peaks.
    for (int i = 0; i <= 3000; ++i) {
        const float t = static_cast<float>(i) / 3000.0f;
        const float v = eval(t);
        // The strict comparison keeps the earliest t when several samples share the highest value.
        if (v > best) {
            best = v;
            at = t;
        }
    }
    return {best, at};
}

} // namespace

TEST(EasingCurve, EaseOutBackOvershootsLessOnPositions)
{
    const auto number = Peak([](float t) { return GetValue(0.0f, 1.0f, t, EASING_TYPE::easeOutBack); });
    // A back curve 1 + (s + 1)u^3 + su^2 with u = t - 1 peaks at u = -2s / (3(s + 1)). The usual s
    // = 1.70158 puts that at t = 0.58 with an overshoot of 0.1.
    EXPECT_NEAR(number.first, 1.1f, 0.001f);
    EXPECT_NEAR(number.second, 0.58f, 0.005f);

    for (bool viaDispatch : {true, false}) {
        SCOPED_TRACE(viaDispatch ? "GetValue" : "EaseOutBack");
        const auto position = Peak([viaDispatch](float t) {
            const Vector3 from{0, 0, 0}, to{1, 2, -1};
            const Vector3 v = viaDispatch ? GetValue(from, to, t, EASING_TYPE::easeOutBack) : EaseOutBack(from, to, t);
            // The target is (1, 2, -1), so the components must keep those proportions at every t;
            // x can then stand for the whole vector.
            EXPECT_NEAR(v.y, 2.0f * v.x, 1e-5f);
            EXPECT_NEAR(v.z, -v.x, 1e-5f);
            return v.x;
        });
        // The same formula with s = 1 peaks at t = 2/3 and overshoots by 1/27, about 0.037.
        EXPECT_NEAR(position.first, 1.0f + 1.0f / 27.0f, 1e-4f);
        EXPECT_NEAR(position.second, 2.0f / 3.0f, 0.005f);
    }
}

TEST(EasingCurve, PositionFormsApplyTheNumberFormulaPerComponent)
{
    const Vector3 from{-1.0f, 2.0f, 0.5f};
    const Vector3 to{3.0f, -4.0f, 0.75f};
    for (int i = 0; i < EASING_TYPE_COUNT; ++i) {
        const EASING_TYPE type = TypeAt(i);
        // The position form has a smaller overshoot than the number form, so a comparison per
        // component would fail for this curve.
        if (type == EASING_TYPE::easeOutBack)
            continue;
        SCOPED_TRACE(std::string(GetName(type)));
        // Includes progress below 0 and above 1, so both forms must also agree on what they clamp
        // and what they let through.
        for (float t : {-0.2f, 0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 1.0f, 1.3f}) {
            const Vector3 v = GetValue(from, to, t, type);
            EXPECT_FLOAT_EQ(v.x, GetValue(from.x, to.x, t, type)) << t;
            EXPECT_FLOAT_EQ(v.y, GetValue(from.y, to.y, t, type)) << t;
            EXPECT_FLOAT_EQ(v.z, GetValue(from.z, to.z, t, type)) << t;
        }
    }
}

// The circle equations take the square root of 1 - x * x, which is negative once x leaves -1..1.
// For easeOutCirc at -0.3, x is -1.3 and the root would be of -0.69. Only finiteness is required
// here, not a particular value.
TEST(EasingCurve, CircleCurvesStayFiniteOutsideTheirDomain)
{
    // A ping-pong tween can hand a curve a progress a little below 0.
    for (auto type : {EASING_TYPE::easeInCirc, EASING_TYPE::easeOutCirc, EASING_TYPE::easeInOutCirc})
        for (float t : {-0.3f, -1.5f})
            EXPECT_TRUE(std::isfinite(GetValue(0.0f, 1.0f, t, type))) << GetName(type) << " " << t;
}

TEST(EasingCurve, NameTableRoundTripsEveryMember)
{
    for (int i = 0; i < EASING_TYPE_COUNT; ++i) {
        const auto name = GetName(TypeAt(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(FindType(name), TypeAt(i)) << name;
    }
    EXPECT_EQ(GetName(EASING_TYPE::immediate), "immediate");
    EXPECT_EQ(GetName(EASING_TYPE::easeOutBack), "easeOutBack");
    EXPECT_EQ(GetName(EASING_TYPE::easeInOutElastic), "easeInOutElastic");
    EXPECT_EQ(FindType("easeInOutSine"), EASING_TYPE::easeInOutSine);
    // The lookup is case-sensitive, and an unknown or empty name yields no value instead of a
    // default curve.
    EXPECT_EQ(FindType("EaseOutBack"), std::nullopt);
    EXPECT_EQ(FindType(""), std::nullopt);
    EXPECT_TRUE(GetName(static_cast<EASING_TYPE>(33)).empty());
    EXPECT_TRUE(GetName(static_cast<EASING_TYPE>(-1)).empty());
}
