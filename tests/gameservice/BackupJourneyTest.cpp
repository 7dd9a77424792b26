// The program driven by scripts: the pause popup's "Back up progress" asks for a sign-in on the
// service's card and backs the progress up; a later start restores it after confirmation.
#include <string>

#include "../app/ProgramRun.h"

namespace {

class BackupJourneyTest : public ProgramRun {};

TEST_F(BackupJourneyTest, TheBackupSignsInOnTheCardAndALaterStartRestoresItSignedInAlready)
{
    const std::string toPause = "wait 3\n"
                                "tap m_btnPlay\n"
                                "wait 1.5\n"
                                "tap m_btnPause\n"
                                "wait 1\n";
    const std::string backup = toPause +
                               "tap m_btnBackup\n"
                               "frames 3\n"
                               "expect m_objSignIn active true\n"
                               "tap m_btnSignIn\n"
                               "wait 2.5\n"
                               "expect m_textContents text \"Your progress has been backed up.\"\n"
                               "tap m_btnOK\n"
                               "wait 1\n"
                               "quit\n";
    ASSERT_EQ(Run(backup, "--locale en_US"), 0) << output;
    const std::string store = ReadAll(P("prefs/gameservice/store.json"));
    EXPECT_NE(store.find("\"saveFile\""), std::string::npos) << store;

    const std::string restore = toPause +
                                "tap m_btnRestore\n"
                                // The player signed in on the earlier start: no card this time.
                                "frames 3\n"
                                "expect m_objSignIn active false\n"
                                "wait 2.5\n"
                                "expect m_btnYes active true\n"
                                "tap m_btnYes\n"
                                "wait 1.5\n"
                                "expect m_textContents text \"Your progress has been restored.\"\n"
                                "tap m_btnOK\n"
                                "wait 3\n"
                                "expect SceneTitle active true\n"
                                "quit\n";
    ASSERT_EQ(Run(restore, "--locale en_US"), 0) << output;
}

} // namespace
