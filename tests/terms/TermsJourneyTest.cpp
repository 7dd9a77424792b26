// The program from launch, driven by scripts: a Korean device accepts both agreements and reaches
// the title, and its second start goes straight to the title; a German device sees the European
// panel; the progress moves between two preference folders through --export-progress and
// --import-progress. Screenshots go to the build folder (screenshots/terms-*).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class TermsJourneyTest : public ProgramRun {
protected:
    static std::string Shots()
    {
        const fs::path dir = fs::path(BALLPOUR_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        return dir.string();
    }
    // A second start on the same folder: the title, never the terms.
    void ExpectStraightToTitle(const std::string& locale)
    {
        const std::string again = "wait 1.6\n"
                                  "expect SceneTerm exists false\n"
                                  "wait 1\n"
                                  "expect SceneTitle active true\n"
                                  "quit\n";
        EXPECT_EQ(Run(again, "--locale " + locale), 0) << output;
    }
};

TEST_F(TermsJourneyTest, AKoreanDeviceAcceptsBothAgreementsAndItsSecondStartGoesToTheTitle)
{
    const std::string s = Shots();
    const std::string script = "wait 2.6\n"
                               "expect SceneTerm active true\n"
                               "expect m_objKorean active true\n"
                               "expect m_objEurope active false\n"
                               "screenshot " + s + "/terms-kr-1.png\n"
                               "tap m_toggleUsed\n"
                               "wait 1.5\n"
                               "expect SceneTerm active true\n"
                               "expect m_toggleUsed interactable true\n"
                               "tap m_togglePersonal\n"
                               "frames 2\n"
                               "expect m_toggleUsed interactable false\n"
                               "expect m_togglePersonal interactable false\n"
                               "screenshot " + s + "/terms-kr-2.png\n"
                               "wait 2.5\n"
                               "expect SceneTitle active true\n"
                               "quit\n";
    ASSERT_EQ(Run(script, "--locale ko_KR"), 0) << output;
    EXPECT_NE(ReadAll(P("prefs/prefs.json")).find("\"TermKR\":1"), std::string::npos);
    ExpectStraightToTitle("ko_KR");
}

TEST_F(TermsJourneyTest, AGermanDeviceSeesTheEuropeanPanelAndKeepsItsConsent)
{
    const std::string s = Shots();
    const std::string script = "wait 2.6\n"
                               "expect m_objEurope active true\n"
                               "expect m_objKorean active false\n"
                               "expect m_textWelcomeTitle text Willkommen!\n"
                               "screenshot " + s + "/terms-eu-1.png\n"
                               "tap m_btnOK\n"
                               "frames 2\n"
                               "expect m_objWithdraw active true\n"
                               "screenshot " + s + "/terms-eu-2.png\n"
                               "tap m_btnWithdrawYes\n"
                               "frames 2\n"
                               "expect m_objTerm active true\n"
                               "tap m_toggleAccept\n"
                               "tap m_btnOK\n"
                               "wait 2\n"
                               "expect SceneTitle active true\n"
                               "quit\n";
    ASSERT_EQ(Run(script, "--locale de_DE"), 0) << output;
    EXPECT_NE(ReadAll(P("prefs/prefs.json")).find("\"TermEU\":1"), std::string::npos);
    ExpectStraightToTitle("de_DE");
}

TEST_F(TermsJourneyTest, TheProgressTravelsThroughAFileAndABadFileReplacesNothing)
{
    // A first device plays into level 2 (the first level is cleared through the game's own taps
    // by autoplay), then writes its progress out.
    ASSERT_EQ(Run("", "--autoplay 1 --screenshot-dir '" + P("autoplay") + "'"), 0) << output;
    const std::string played = ReadAll(P("prefs/prefs.json"));
    ASSERT_EQ(Run("", "--export-progress '" + P("progress.bin") + "'"), 0) << output;
    ASSERT_TRUE(fs::exists(P("progress.bin")));
    EXPECT_GT(fs::file_size(P("progress.bin")), 100u);

    // A second device: a fresh start, then the import.
    fs::rename(P("prefs"), P("first"));
    ASSERT_EQ(Run("wait 0.5\nquit\n"), 0) << output;
    const std::string fresh = ReadAll(P("prefs/prefs.json"));
    std::ofstream(P("garbage.bin")) << "this is no backup";
    for (const char* bad : {"garbage.bin", "missing.bin"}) {
        EXPECT_EQ(Run("", std::string("--import-progress '") + P(bad) + "'"), 1) << bad;
        EXPECT_NE(output.find("nothing replaced"), std::string::npos) << output;
        EXPECT_EQ(ReadAll(P("prefs/prefs.json")), fresh) << bad << ": untouched";
    }
    ASSERT_EQ(Run("", "--import-progress '" + P("progress.bin") + "'"), 0) << output;
    // The progress records now read as the first device's.
    const auto entry = [](const std::string& prefs, const std::string& key) {
        const auto json = nlohmann::json::parse(prefs);
        return json.value(key, std::string());
    };
    const std::string imported = ReadAll(P("prefs/prefs.json"));
    for (const char* key : {"level", "userData", "item", "pass"})
        EXPECT_EQ(entry(imported, key), entry(played, key)) << key;
    EXPECT_NE(entry(played, "level"), entry(fresh, "level")) << "the first device had cleared a level";
}

} // namespace
