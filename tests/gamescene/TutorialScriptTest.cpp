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

// After an undo the script follows the history: the step goes back to the first pour not in it.
struct FollowCase {
    const char* name;
    int level;
    std::vector<MoveData> history;
    bool keepsScript;
    int step;
};

class Follow : public testing::TestWithParam<FollowCase> {};

TEST_P(Follow, StepComesBackToTheFirstPourNotPlayed)
{
    const auto& c = GetParam();
    TutorialScript script(c.level);
    // Half-way through the script, with a bottle lifted.
    for (int tap : c.level == 1 ? std::vector<int>{0, 2, 1, 0, 2} : std::vector<int>{0, 2, 1, 0, 1})
        ASSERT_TRUE(script.Accept(tap));
    script.FollowHistory(c.history);
    EXPECT_EQ(TutorialScript::HasTutorial(script.GetLevel()), c.keepsScript);
    EXPECT_EQ(script.GetStep(), c.step);
    if (c.keepsScript) {
        // The hand shows the source of that pour, and only it passes.
        ASSERT_TRUE(script.GetHandTarget());
        EXPECT_FALSE(script.Accept((*script.GetExpectedBottle() + 1) % 3));
        EXPECT_TRUE(script.Accept(*script.GetExpectedBottle()));
    } else {
        EXPECT_TRUE(script.Accept(1));
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialScript, Follow, testing::Values(
    FollowCase{"Level1NothingLeft", 1, {}, true, 0},
    FollowCase{"Level1FirstPourLeft", 1, {{0, 2, 1}}, true, 2},
    FollowCase{"Level2TwoPoursLeft", 2, {{0, 2, 2}, {1, 0, 2}}, true, 4},
    // Not the script's own pours: the board cannot be finished by its taps any more.
    FollowCase{"ForeignPourDropsTheScript", 1, {{1, 2, 1}}, false, 0},
    FollowCase{"ForeignSecondPourDropsTheScript", 2, {{0, 2, 2}, {0, 1, 1}}, false, 0}
), [](const auto& info) { return std::string(info.param.name); });

} // namespace
