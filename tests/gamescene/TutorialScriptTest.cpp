// The tutorial script of levels 1 and 2: which taps pass and where the hand points.
#include <gtest/gtest.h>

#include "game/scene/TutorialScript.h"

namespace {

TEST(TutorialScript, OtherLevelsLetEveryTapThrough)
{
    TutorialScript script(3);
    for (int tap : {-1, 0, 5, 2})
        EXPECT_TRUE(script.Accept(tap));
    EXPECT_EQ(script.GetStep(), 0);
    EXPECT_FALSE(script.GetHandTarget());
}

struct ScriptCase {
    int level;
    std::vector<int> expected;
    std::vector<bool> pointsAtBottle;
};

class Script : public testing::TestWithParam<ScriptCase> {};

TEST_P(Script, OnlyTheExpectedTapPassesAndAdvances)
{
    const auto& c = GetParam();
    TutorialScript script(c.level);
    for (std::size_t step = 0; step < c.expected.size(); ++step) {
        const auto hand = script.GetHandTarget();
        ASSERT_TRUE(hand);
        EXPECT_EQ(hand->bottleIndex, c.expected[step]);
        EXPECT_EQ(hand->isBottle, c.pointsAtBottle[step]);
        // A wrong bottle and the release request are refused and change nothing.
        EXPECT_FALSE(script.Accept((c.expected[step] + 1) % 3));
        EXPECT_FALSE(script.Accept(-1));
        EXPECT_EQ(script.GetStep(), static_cast<int>(step));
        EXPECT_TRUE(script.Accept(c.expected[step]));
    }
    EXPECT_TRUE(script.IsFinished());
    EXPECT_FALSE(script.GetHandTarget());
    // After the script every tap is refused.
    for (int tap : {-1, 0, 1, 2})
        EXPECT_FALSE(script.Accept(tap));
}

INSTANTIATE_TEST_SUITE_P(TutorialScript, Script, testing::Values(
    ScriptCase{1, {0, 2, 1, 0, 2, 1}, {false, true, false, false, false, false}},
    ScriptCase{2, {0, 2, 1, 0, 1, 2}, {false, true, false, false, false, false}}
));

} // namespace
