// The title's Ranking button through the real program: signed out it asks for the sign-in first
// and then shows the leaderboard; a cancelled sign-in shows nothing; once signed in, a later start
// goes straight to the leaderboard.
#include "../app/ProgramRun.h"

namespace {

class RankJourneyTest : public ProgramRun {};

TEST_F(RankJourneyTest, RankingSignsInFirstThenShowsTheLeaderboard)
{
    ASSERT_EQ(Run("wait 2.5\n"
                  "tap m_btnRank\nwait 1\n"
                  "expect m_btnSignIn active true\n"
                  "tap m_btnCancel\nwait 1\n"
                  "expect m_objLeaderboard active false\n"
                  "tap m_btnRank\nwait 1\n"
                  "tap m_btnSignIn\nwait 2\n"
                  "expect m_objLeaderboard active true\n"
                  "quit\n",
                  "--locale en_US"),
              0)
        << output;
    ASSERT_EQ(Run("wait 2.5\n"
                  "tap m_btnRank\nwait 2\n"
                  "expect m_btnSignIn active false\n"
                  "expect m_objLeaderboard active true\n"
                  "quit\n",
                  "--locale en_US"),
              0)
        << output;
}

} // namespace
