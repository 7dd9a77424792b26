// The terms scene on its own: which panel shows for which device, the Korean toggles (a click
// each time, locking once both are on, the title about a second later), the European OK, withdraw
// and policy paths, and a missing legal text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "../ui/ScreenHarness.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"
#include "data/config/ConstData.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/Toggle.h"
#include "device/NativeManager.h"
#include "services/sound/SoundManager.h"
#include "features/terms/UITermsKR.h"

namespace {

namespace fs = std::filesystem;
using ScreenTest::ScreenHarness;

// Each test runs against a preference store in its own temporary directory, so no consent flag
// carries over from another test. The store is a process-wide singleton, so the constructor opens
// it and the destructor closes it. A test either calls Enter to build the scene for a country or
// sets the locale itself, then checks consent through Flag and FlagOnDisk and sound through
// LastClick.
class TermsTest : public ::testing::Test {
protected:
    TermsTest()
    {
        // GoogleTest sets the current test info before it constructs the fixture, so the name is
        // available here. Process id plus test name keeps the directories apart when several test
        // processes run at once.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("ballpour-terms-" + std::to_string(getpid()) + "-" + info->name());
        // A directory left by an earlier process with the same id would bring its old flags along.
        // Removing a path that does not exist is not an error.
        fs::remove_all(m_dir);
        // An EXPECT, because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_EQ(Engine::PreferenceStore::Instance().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        NativeManager::SetDevelopment(false);
    }
    ~TermsTest() override
    {
        // A test may install a handler that captures its own locals by reference. Those are gone
        // when the destructor runs, so the handler is dropped first. The store is then closed
        // before its directory is deleted.
        Engine::OpenURL::SetHandler({});
        Engine::PreferenceStore::Instance().Close();
        fs::remove_all(m_dir);
    }

    // The terms scene for a device of that country, a moment after it was entered.
    std::unique_ptr<ScreenHarness> Enter(const char* country, std::vector<fs::path> roots = {})
    {
        // The language stays "en" and only the country varies, so the country alone decides the
        // panel. It has to be set before the scene loads.
        Engine::Locale::Set("en", country);
        auto harness = std::make_unique<ScreenHarness>(std::move(roots));
        TranslateManager::Instance().Init();
        TranslateManager::Instance().SetLanguageData(TranslateManager::LANGUAGE_TYPE::EN);
        SoundManager::Instance().Init();
        Engine::Templates::LoadScene("SceneTerm");
        harness->Frames(3);
        return harness;
    }
    static int Flag(const char* key) { return Engine::PreferenceStore::Instance().GetInt(key); }
    // The time the button sound last played. Tests read it before and after a tap, so a later
    // value proves a click without any audio output.
    static double LastClick()
    {
        return SoundManager::Instance().m_dicLastPlayTime[SoundManager::SOUND_EFFECT_TYPE::button];
    }
    // The flag as the file on disk has it (the consent is written at once).
    int FlagOnDisk(const char* key) const
    {
        Engine::PreferenceStore reader;
        // The shared store is closed while a second one reads the same directory, and opened again
        // before returning, so later calls to Flag keep working.
        Engine::PreferenceStore::Instance().Close();
        EXPECT_EQ(reader.Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        const int value = reader.GetInt(key);
        reader.Close();
        EXPECT_EQ(Engine::PreferenceStore::Instance().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        return value;
    }

    fs::path m_dir;
};

TEST_F(TermsTest, TheKoreanPanelClicksOnEveryChangeAndLocksOnlyWhenBothAreTicked)
{
    auto h = Enter("KR");
    ASSERT_TRUE(h->IsActive("m_objKorean"));
    EXPECT_FALSE(h->IsActive("m_objEurope"));
    auto* used = h->Find("m_toggleUsed")->GetComponent<Engine::Toggle>();
    auto* personal = h->Find("m_togglePersonal")->GetComponent<Engine::Toggle>();
    EXPECT_FALSE(used->GetIsOn());
    EXPECT_FALSE(personal->GetIsOn());

    // One ticked, unticked and ticked again: a click each time, nothing stored, nothing locked.
    for (bool expectOn : {true, false, true}) {
        // The two frames between this reading and the tap move the clock on, so the strict
        // comparison below can tell a new click from the previous one. The three passes leave the
        // toggle on, which the second half of the test needs.
        const double before = LastClick();
        h->Frames(2);
        ASSERT_TRUE(h->Tap("m_toggleUsed"));
        EXPECT_EQ(used->GetIsOn(), expectOn);
        EXPECT_GT(LastClick(), before) << "the click sounds";
        EXPECT_TRUE(used->IsInteractable());
    }
    // Longer than the delay of about a second, so a title wrongly started by a single toggle would
    // have appeared by now.
    h->Seconds(2);
    EXPECT_EQ(Flag(Save::TermKRKey), 0);
    EXPECT_TRUE(h->IsActive("SceneTerm"));

    // The second one: both lock at once, the title comes about a second later.
    ASSERT_TRUE(h->Tap("m_togglePersonal"));
    EXPECT_FALSE(used->IsInteractable());
    EXPECT_FALSE(personal->IsInteractable());
    // The two waits bracket the delay: nothing is stored after 0.8 s, and the flag is set by 1.2
    // s. The toggles lock at once, but the consent is written only when the delay ends.
    h->Seconds(0.8);
    EXPECT_EQ(Flag(Save::TermKRKey), 0);
    EXPECT_TRUE(h->IsActive("SceneTerm"));
    h->Seconds(0.4);
    EXPECT_EQ(Flag(Save::TermKRKey), 1);
    EXPECT_EQ(FlagOnDisk(Save::TermKRKey), 1);
    h->Seconds(2);
    EXPECT_TRUE(h->IsActive("SceneTitle"));
    // Korean consent must not count as European consent.
    EXPECT_EQ(Flag(Save::TermEUKey), 0);
}

TEST_F(TermsTest, TheKoreanTextsFillTheirBoxesAfterOneFrame)
{
    auto h = Enter("KR");
    for (const char* name : {"m_textUsed", "m_textPersonal"}) {
        auto* text = h->Find(name)->GetComponent<Engine::Text>();
        auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>();
        // The width is the fixed constant and compared exactly. The height follows from the
        // wrapped text, so it may differ from the preferred height by up to half a unit.
        EXPECT_EQ(rect->GetSizeDelta().x, UITermsKR::textWidth) << name;
        EXPECT_NEAR(rect->GetSizeDelta().y, text->GetPreferredHeight(), 0.5f) << name;
    }
    // "제1조" means "Article 1", so finding it shows that the real legal text was loaded and not a
    // placeholder.
    EXPECT_NE(h->Find("m_textUsed")->GetComponent<Engine::Text>()->GetText().find("제1조"), std::string::npos);
}

TEST_F(TermsTest, AMissingLegalTextShowsALoggedPlaceholderAndThePanelStillWorks)
{
    // The resources are a copy of the assets without the terms of use.
    const fs::path copy = m_dir.parent_path() / (m_dir.filename().string() + "-assets");
    fs::remove_all(copy);
    fs::copy(fs::path(BALLPOUR_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
    fs::remove(copy / "Table" / "term_KR.txt");
    // Declared before the harness, so the capture already listens when the scene loads and reports
    // the missing text.
    Engine::Log::Capture log;
    Engine::Locale::Set("en", "KR");
    {
        // The inner scope destroys the harness before the copied assets are deleted.
        ScreenHarness harness;
        // The same order as in Enter, with the roots replaced between harness and scene. The
        // template cache is cleared so that nothing loaded from the former roots is reused.
        Engine::Resources::SetRoots({copy, fs::path(BALLPOUR_BINARY_DIR) / "generated"});
        Engine::Templates::ClearCache();
        TranslateManager::Instance().Init();
        TranslateManager::Instance().SetLanguageData(TranslateManager::LANGUAGE_TYPE::EN);
        Engine::Templates::LoadScene("SceneTerm");
        harness.Frames(3);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Table/term_KR is missing"));
        const std::string shown = harness.Find("m_textUsed")->GetComponent<Engine::Text>()->GetText();
        // The placeholder carries the policy address, so the player still has a place to read the
        // terms.
        EXPECT_NE(shown.find(ConstData::privacyPolicyURL()), std::string::npos) << shown;
        ASSERT_TRUE(harness.Tap("m_toggleUsed"));
        ASSERT_TRUE(harness.Tap("m_togglePersonal"));
        // The same 1.2 s as in the Korean panel test, just past the delay after the second toggle.
        harness.Seconds(1.2);
        EXPECT_EQ(Flag(Save::TermKRKey), 1);
    }
    fs::remove_all(copy);
}

TEST_F(TermsTest, TheEuropeanOkWithoutTheToggleAsksToWithdrawYesGoesBackNoAccepts)
{
    auto h = Enter("DE");
    ASSERT_TRUE(h->IsActive("m_objEurope"));
    EXPECT_FALSE(h->IsActive("m_objKorean"));
    EXPECT_TRUE(h->IsActive("m_objWelcome"));
    EXPECT_TRUE(h->IsActive("m_objTerm"));
    EXPECT_FALSE(h->IsActive("m_objWithdraw"));

    ASSERT_TRUE(h->Tap("m_btnOK"));
    EXPECT_FALSE(h->IsActive("m_objWelcome"));
    EXPECT_FALSE(h->IsActive("m_objTerm"));
    EXPECT_TRUE(h->IsActive("m_objWithdraw"));
    EXPECT_EQ(Flag(Save::TermEUKey), 0);

    // Yes: back to the terms with the toggle still off; OK again asks again.
    ASSERT_TRUE(h->Tap("m_btnWithdrawYes"));
    EXPECT_TRUE(h->IsActive("m_objTerm"));
    EXPECT_FALSE(h->IsActive("m_objWithdraw"));
    EXPECT_FALSE(h->Find("m_toggleAccept")->GetComponent<Engine::Toggle>()->GetIsOn());
    EXPECT_EQ(Flag(Save::TermEUKey), 0);
    ASSERT_TRUE(h->Tap("m_btnOK"));
    EXPECT_TRUE(h->IsActive("m_objWithdraw"));

    // No: the consent stands and the game goes on.
    ASSERT_TRUE(h->Tap("m_btnWithdrawNo"));
    // Unlike the Korean panel, the flag is set right after the tap, with no delay before it.
    EXPECT_EQ(Flag(Save::TermEUKey), 1);
    h->Seconds(2);
    EXPECT_TRUE(h->IsActive("SceneTitle"));
    EXPECT_EQ(Flag(Save::TermKRKey), 0);
}

TEST_F(TermsTest, TheEuropeanOkWithTheToggleAcceptsAndThePolicyOpensItsAddress)
{
    std::vector<std::string> opened;
    Engine::OpenURL::SetHandler([&](const std::string& address) { opened.push_back(address); });
    auto h = Enter("FR");
    const double before = LastClick();
    h->Frames(2);
    ASSERT_TRUE(h->Tap("m_btnPolicy"));
    EXPECT_GT(LastClick(), before);
    // Comparing with a one-element list also proves that the address was opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{ConstData::privacyPolicyURL()});
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(ConstData::privacyPolicyURL().rfind("https://", 0), 0u);
    ASSERT_TRUE(h->Tap("m_toggleAccept"));
    ASSERT_TRUE(h->Tap("m_btnOK"));
    EXPECT_FALSE(h->IsActive("m_objWithdraw"));
    EXPECT_EQ(Flag(Save::TermEUKey), 1);
    EXPECT_EQ(FlagOnDisk(Save::TermEUKey), 1);
    h->Seconds(2);
    EXPECT_TRUE(h->IsActive("SceneTitle"));
}

TEST_F(TermsTest, InTheDevelopmentEnvironmentTheChecksStayDueUntilAccepted)
{
    // "US" belongs to neither panel, so both checks are due here because of the development
    // setting and not because of the country. Storing the Korean flag settles only the Korean
    // check.
    NativeManager::SetDevelopment(true);
    Engine::Locale::Set("en", "US");
    EXPECT_TRUE(Controller::User::IsCheckKRTerm());
    EXPECT_TRUE(Controller::User::IsCheckEUTerm());
    Engine::PreferenceStore::Instance().SetInt(Save::TermKRKey, 1);
    EXPECT_FALSE(Controller::User::IsCheckKRTerm());
    EXPECT_TRUE(Controller::User::IsCheckEUTerm());
    // The setting is static and outlives the fixture, so it is put back for whatever test runs
    // next.
    NativeManager::SetDevelopment(false);
}

} // namespace
