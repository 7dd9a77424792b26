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

// Where a consent is due, no advertisement is requested or shown until it is given: the terms
// screen shows no banner and the log holds no advertisement's event; once accepted, the title
// shows the banner.
TEST_F(TermsJourneyTest, AdvertisementsWaitForTheConsent)
{
    struct Device {
        const char* locale;
        const char* accept; // the taps that give the consent
    };
    const Device devices[] = {
        {"ko_KR", "tap m_toggleUsed\nwait 1.5\ntap m_togglePersonal\nwait 2.5\n"},
        {"de_DE", "tap m_btnOK\nframes 2\ntap m_btnWithdrawYes\nframes 2\ntap m_toggleAccept\ntap m_btnOK\nwait 2\n"},
    };
    const auto bannerShown = [](const nlohmann::json& dump) {
        for (const auto& object : dump.at("objects")) {
            const std::string path = object.at("path");
            if (path.ends_with("/m_objBanner") && object.at("active").get<bool>())
                return true;
        }
        return false;
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.locale);
        fs::remove_all(dir / "prefs");
        const std::string s = Shots();
        const std::string script = "wait 8\n"
                                   "expect SceneTerm active true\n"
                                   "screenshot " + s + "/terms-no-banner-" + device.locale + ".png\n"
                                   "dump " + P("terms.json") + "\n" +
                                   std::string(device.accept) +
                                   "expect SceneTitle active true\n"
                                   "wait 6\n"
                                   "dump " + P("title.json") + "\n"
                                   "quit\n";
        ASSERT_EQ(Run(script, std::string("--seed 1 --locale ") + device.locale), 0) << output;
        EXPECT_FALSE(bannerShown(nlohmann::json::parse(ReadAll(P("terms.json")))));
        EXPECT_TRUE(bannerShown(nlohmann::json::parse(ReadAll(P("title.json")))));
        // No advertisement's event is logged before the consent.
        const std::size_t accepted = output.find("advertisements start");
        ASSERT_NE(accepted, std::string::npos) << output;
        EXPECT_EQ(output.substr(0, accepted).find("AdNetwork"), std::string::npos) << output.substr(0, accepted);
    }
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
