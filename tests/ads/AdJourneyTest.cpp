// Rewarded advertisements in the real program: the time an advertisement is on screen is not
// play time, and the player's next absence after one may bring the return interstitial.
#include <cstdio>
#include <regex>
#include <string>

#include "../app/ProgramRun.h"

namespace {

class AdJourneyTest : public ProgramRun {};

// The play clock of the game in progress, from the saved in-game record.
double SavedPlayTime(const std::string& prefs)
{
    std::smatch match;
    if (!std::regex_search(prefs, match, std::regex(R"(\\"m_playTime\\":([0-9.eE+-]+))")))
        return -1.0;
    return std::stod(match[1].str());
}

TEST_F(AdJourneyTest, ATwelveSecondRewardedAdvertisementIsNoPlayTime)
{
    const std::string skip = SkipLevelThroughRewardedAd();
    // Both tutorial levels skipped, then the extra bottle of level 3 paid for by watching 12 s.
    const std::string script = "wait 3\n"
                               "tap m_btnPlay\n"
                               "wait 3\n" +
                               skip + skip +
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 3\n"
                               "wait 2\n"
                               "tap m_btnAddBottle\n"
                               "wait 1\n"
                               "expect AdScreen/m_objFullScreen active true\n"
                               "wait 12\n"
                               "tap AdScreen/m_objFullScreen/m_btnClose\n"
                               "wait 1\n"
                               "expect AdScreen/m_objFullScreen active false\n"
                               "expect m_transRootBottle/BottleItem3 active true\n"
                               "# the advertisement's close is no return from the background\n"
                               "wait 2\n"
                               "expect AdScreen/m_objFullScreen active false\n"
                               "# the player's own first absence of more than 10 s brings the interstitial\n"
                               "pause\n"
                               "wait 11\n"
                               "resume\n"
                               "wait 1\n"
                               "expect AdScreen/m_objFullScreen active true\n"
                               "quit\n";
    // Seed 2: every advertisement asked for here is filled.
    ASSERT_EQ(Run(script, "--seed 2"), 0) << output;
    const double played = SavedPlayTime(ReadAll(P("prefs/prefs.json")));
    // About 9 s of level 3 outside the advertisement and the absence; 35 s when they count.
    EXPECT_GT(played, 4.0);
    EXPECT_LT(played, 12.0);
    std::printf("play time saved: %.2f s\n", played);
}

} // namespace
