/*
 * Curves are evaluated at chosen times against values worked out by hand, covering segments
 * between keys, times outside the range and curves with no key or just one. A second test checks
 * that the constructor sorts its keys, which finding the right segment depends on.
 */
#include <gtest/gtest.h>

#include "util/AnimationCurve.h"

using Util::AnimationCurve;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds)
{
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Linear has to set tangents equal to its slope to stay straight, while EaseInOut has flat
    // ends and gives 3s² - 2s³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve rise = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Keys out of order; a peak of 1.5 at 0.5 with flat tangents.
    const AnimationCurve peak({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}});
    // A key lists time, value, incoming tangent and outgoing tangent. Both values are 0 here, so
    // the whole height at the middle comes from the tangents.
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}});
    // With flat tangents the middle of a segment is the mean of its two keys: (0 + 1.5) / 2 = 0.75
    // and (1.5 + 1) / 2 = 1.25. The scaled line has slope 2, so at 2.5 it gives 2 + 1.5 × 2 = 5.
    // An empty curve gives 0 and a single key its own value at any time.
    const Case cases[] = {
        {"line inside", rise, 0.25f, 0.25f},
        {"line before", rise, -3.0f, 0.0f},
        {"line after", rise, 4.0f, 1.0f},
        {"smooth step", smooth, 0.25f, 0.15625f},
        {"smooth middle", smooth, 0.5f, 0.5f},
        {"peak at key", peak, 0.5f, 1.5f},
        {"peak first half", peak, 0.25f, 0.75f},
        {"peak last key", peak, 1.0f, 1.0f},
        {"peak second half", peak, 0.75f, 1.25f},
        // h10 * span * m0 + h11 * span * m1 at s = 0.5: 0.125 * 2 * 2 + (-0.125) * 2 * (-2)
        {"tangents", steep, 1.0f, 1.0f},
        {"empty", AnimationCurve{}, 0.5f, 0.0f},
        {"single key", AnimationCurve({{0.3f, 7.0f, 1.0f, 1.0f}}), 5.0f, 7.0f},
        {"scaled line", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 2.5f, 5.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, KeepsKeysSortedByTime)
{
    const AnimationCurve curve({{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // The size is asserted first because the lines below index the keys directly.
    ASSERT_EQ(curve.GetKeys().size(), 3u);
    EXPECT_EQ(curve.GetKeys()[0].time, 0.0f);
    EXPECT_EQ(curve.GetKeys()[1].time, 1.0f);
    EXPECT_EQ(curve.GetKeys()[2].time, 2.0f);
}
