// The arithmetic behind the result screen: the clock text, the fast fade, the level-bonus count
// and width, and the order in which the two interstitial rules are asked.
#include <gtest/gtest.h>

#include <string>

#include "game/result/ResultRules.h"

namespace {

TEST(ResultRules, TimeIsMinutesAndSecondsBelowAnHourAndHoursFromThen)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {59, "00:59"},          {125, "02:05"},       {3599, "59:59"},
        {3600, "01:00:00"},    {3725, "01:02:05"},     {86399, "23:59:59"},  {-5, "00:00"},
        {360000, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultRules::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(ResultRules, FastFadeReachesFullAtHalfTheTween)
{
    EXPECT_FLOAT_EQ(ResultRules::FastFade(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ResultRules::FastFade(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(ResultRules::FastFade(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(ResultRules::FastFade(1.0f), 1.0f);
}

TEST(ResultRules, LevelBonusCountsTheHighestClearedLevelWithinItsTen)
{
    const struct {
        int level;
        int count;
    } cases[] = {{1, 1}, {9, 9}, {10, 10}, {11, 1}, {19, 9}, {20, 10}, {2995, 5}, {3000, 10}, {0, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultRules::GetLevelBonusCount(c.level), c.count) << c.level;
}

TEST(ResultRules, GaugeWidthIsATenthPerLevelWithinTheFullWidth)
{
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(1.0f), 37.6f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(9.0f), 338.4f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(10.0f), 376.0f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(12.0f), 376.0f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ResultRules::GetGaugeWidth(5.0f, 200.0f), 100.0f);
}

// The clear-count rule counts every time it is asked, so who is asked, and when, matters.
TEST(ResultRules, InterstitialAsksTheClearCountFirstAndTheTimeOnlyWhenItSaysNo)
{
    const struct {
        bool loaded;
        bool clearDue;
        bool timeDue;
        bool shown;
        int clearAsked;
        int timeAsked;
    } cases[] = {
        {false, true, true, false, 0, 0},  // nothing loaded: neither rule is asked
        {false, false, false, false, 0, 0},
        {true, true, true, true, 1, 0},    // the clear count says yes: the time is not asked
        {true, true, false, true, 1, 0},
        {true, false, true, true, 1, 1},   // the clear count says no: the time decides
        {true, false, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        int clearAsked = 0, timeAsked = 0;
        const bool shown = ResultRules::IsShowInterstitial(
            c.loaded, [&] { ++clearAsked; return c.clearDue; }, [&] { ++timeAsked; return c.timeDue; });
        const std::string label = std::to_string(c.loaded) + std::to_string(c.clearDue) + std::to_string(c.timeDue);
        EXPECT_EQ(shown, c.shown) << label;
        EXPECT_EQ(clearAsked, c.clearAsked) << label;
        EXPECT_EQ(timeAsked, c.timeAsked) << label;
    }
}

} // namespace
