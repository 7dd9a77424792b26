// The start-up: its steps in order, each one broken in turn still reaching the scene change, the
// resume check, the run settings, the terms or title scene, and the application root.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "../ui/ScreenHarness.h"
#include "data/save/Save.h"
#include "data/save/SaveHolderIngame.h"
#include "startup/Main.h"
#include "startup/SceneInit.h"
#include "startup/StartUpSteps.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "device/NativeManager.h"
#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

namespace fs = std::filesystem;

// Drives the loader scene through a screen harness, frame by frame, and checks where it ends. The
// fixture gives each test an empty preference store and a US locale; a test then changes what it
// needs before loading, because the steps read the saved records and the locale as they run. This
// list is the expected step order, used both for the plain order check and for the launches with
// one step broken, where its index picks the step to break.
const std::vector<std::string> kStepOrder = {"Table",  "Save",      "Data", "Analytics",  "GameService",
                                             "Controller", "Sound", "Translate", "Ads", "ResumeCheck"};

// A preference folder of its own, opened for the test and removed after.
class StartUpTest : public ::testing::Test {
protected:
    // The process id and the test name together keep the folder unique, so tests running in
    // parallel processes do not share records. The store must be open before a test body runs a
    // step or saves.
    StartUpTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("ballpour-startup-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EXPECT_EQ(Engine::PreferenceStore::Instance().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        NativeManager::SetDevelopment(false);
        Engine::Locale::Set("en", "US");
    }
    ~StartUpTest() override
    {
        // The store lets go of its folder before the folder is deleted.
        Engine::PreferenceStore::Instance().Close();
        fs::remove_all(m_dir);
    }

    // Builds the loader scene; before its first frame the steps may be replaced.
    SceneInit& LoadInit(ScreenHarness& harness)
    {
        Engine::Templates::LoadScene("SceneInit");
        // This frame brings the loader into the world and applies the run settings; the steps wait
        // for the next frame, which leaves the caller room to replace them.
        harness.Frames(1);
        SceneInit* init = harness.world->FindObjectOfType<SceneInit>();
        EXPECT_NE(init, nullptr);
        return *init;
    }
    static bool Has(ScreenHarness& harness, const char* root) { return harness.world->FindObject(root) != nullptr; }

    fs::path m_dir;
};

TEST_F(StartUpTest, TheStepsRunInOrder)
{
    std::vector<std::string> names;
    for (const StartUp::Step& step : StartUp::GetSteps())
        names.push_back(step.name);
    EXPECT_EQ(names, kStepOrder);
}

// One launch with one step broken; false (and why on stderr) when it does not behave.
bool LaunchWithBrokenStep(std::size_t broken)
{
    ScreenHarness harness;
    Engine::Log::Capture log;
    Engine::Templates::LoadScene("SceneInit");
    harness.Frames(1);
    SceneInit* init = harness.world->FindObjectOfType<SceneInit>();
    if (!init)
        return std::fputs("no SceneInit\n", stderr), false;
    std::vector<std::string> ran;
    std::vector<StartUp::Step> steps = StartUp::GetSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The original function is copied out first, because the wrapper is assigned over
        // steps[i].run and would otherwise call itself.
        auto real = steps[i].run;
        const std::string name = steps[i].name;
        // Each wrapper notes its name before it throws or calls the real step, so the broken step
        // is listed too and the full order can be compared.
        if (i == broken)
            steps[i].run = [&ran, name] { ran.push_back(name); throw std::runtime_error("broken on purpose"); };
        else
            steps[i].run = [&ran, name, real] { ran.push_back(name); real(); };
    }
    init->SetSteps(steps);
    harness.Frames(1);
    bool ok = true;
    // Results go to stderr and into one flag, since the caller runs this in a child process whose
    // verdict is its exit code. A failed check does not stop the later ones.
    const auto check = [&ok](bool condition, const char* what) {
        if (!condition)
            std::fprintf(stderr, "failed: %s\n", what);
        ok = ok && condition;
    };
    check(ran == kStepOrder, "every step runs, in order, in the first frame");
    check(init->GetFailedSteps() == 1, "one step failed");
    check(log.Contains(Engine::LogLevel::Error, "Start-up step " + kStepOrder[broken] + " failed: broken on purpose"),
          "the failure is logged with the step's name");
    // About 1.4 s in, the loader must still be there; the next 1.2 s bring the total to about 2.6
    // s, past the 1.5 s hold with roughly a second left for the scene change.
    harness.Seconds(1.4);
    check(harness.world->FindObject("SceneInit") != nullptr, "the loader stays for 1.5 s");
    harness.Seconds(1.2);
    check(harness.world->FindObject("SceneTitle") != nullptr, "the title is reached");
    check(harness.world->FindObject("SceneInit") == nullptr, "the loader is gone");
    return ok;
}

TEST_F(StartUpTest, EachStepBrokenInTurnStillReachesTheTitleAndTheOthersRun)
{
    // Each launch runs in a fresh process, as a real launch does: the records start empty.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (std::size_t broken = 0; broken < kStepOrder.size(); ++broken) {
        // The threadsafe style starts the test program again for each launch, so the child builds
        // its own fixture with its own process id and folder. std::exit skips the fixture's
        // destructor, hence the closing and deleting by hand inside the block.
        EXPECT_EXIT(
            {
                const bool ok = LaunchWithBrokenStep(broken);
                Engine::PreferenceStore::Instance().Close();
                fs::remove_all(m_dir);
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "broken: " << kStepOrder[broken];
    }
}

TEST_F(StartUpTest, AFirstLaunchSetsTheRunSettingsSoundAndLanguageAndGoesToTheTitle)
{
    ScreenHarness harness;
    // Both values are set to the opposite of what is expected, so the checks pass only if the
    // loader itself changes them to 60 and off.
    Engine::Application::SetTargetFrameRate(30);
    Engine::Application::SetMultiTouch(true);
    LoadInit(harness);
    EXPECT_EQ(Engine::Application::GetTargetFrameRate(), 60);
    EXPECT_FALSE(Engine::Application::GetMultiTouch());
    EXPECT_TRUE(Engine::Application::GetRunInBackground());
    EXPECT_TRUE(Engine::Application::GetScreenNeverSleeps());
    harness.Frames(1);
    SoundManager& sound = SoundManager::Instance();
    EXPECT_TRUE(sound.IsInitialised());
    EXPECT_FALSE(sound.m_isMuteSFX);
    EXPECT_FALSE(sound.m_sourceBGM->GetMute());
    harness.Seconds(2.6);
    EXPECT_TRUE(Has(harness, "SceneTitle"));
    EXPECT_EQ(UIManager::Instance().m_sceneFadeState, UIManager::FADE_STATE::NONE);
    EXPECT_EQ(sound.m_currentBGM, SoundManager::SOUND_BGM_TYPE::bgm) << "the title starts the music";
}

TEST_F(StartUpTest, ASavedSoundSettingOffMutesBothSwitches)
{
    // Stored before the loader runs, so the start-up reads it as a setting left by an earlier
    // launch. The single EnableSound value must reach both the effects flag and the music source.
    Engine::PreferenceStore::Instance().SetString("setting", R"({"EnableSound":false,"EnableVibrator":true,"EnablePush":false,"language":0})");
    ScreenHarness harness;
    LoadInit(harness);
    harness.Frames(1);
    EXPECT_TRUE(SoundManager::Instance().m_isMuteSFX);
    EXPECT_TRUE(SoundManager::Instance().m_sourceBGM->GetMute());
}

TEST_F(StartUpTest, ADeviceWhoseConsentIsDueGoesToTheTermsSceneWithItsPanelAndStaysThere)
{
    struct Case {
        const char* country;
        const char* panel; // shown, or none
    };
    // The language stays "en" in every case, so the country alone decides: KR gives the Korean
    // panel, DE and FR the European one, and US none, which leads to the title.
    const Case cases[] = {{"KR", "m_objKorean"}, {"DE", "m_objEurope"}, {"FR", "m_objEurope"}, {"US", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        Engine::Locale::Set("en", c.country);
        ScreenHarness harness;
        LoadInit(harness);
        // Longer than the 2.6 s that reach the title elsewhere, so a terms scene that moved on by
        // itself would be noticed.
        harness.Seconds(4);
        EXPECT_EQ(Has(harness, "SceneTerm"), c.panel != nullptr);
        EXPECT_EQ(Has(harness, "SceneTitle"), c.panel == nullptr);
        // A null panel ends the condition before the string is built from it, so for US both
        // panels are expected inactive.
        for (const char* panel : {"m_objKorean", "m_objEurope"})
            EXPECT_EQ(harness.IsActive(panel), c.panel && std::string(c.panel) == panel) << panel;
    }
}

TEST_F(StartUpTest, AGameInProgressIsResumedOnlyWithItsExtraBottleAboveLevelTwo)
{
    struct Case {
        bool playing, addBottle;
        int level;
        bool resumed;
    };
    // All three conditions are needed: with a game playing and the extra bottle, level 3 is kept
    // but level 2 is dropped, while level 40 without the bottle is dropped too.
    const Case cases[] = {
        {true, true, 3, true}, {true, true, 2, false}, {true, false, 3, false},
        {true, false, 40, false}, {false, true, 5, false}, {true, true, 1, false},
    };
    for (const Case& c : cases) {
        SaveIngame& ingame = Save::Ingame::saveIngame;
        ingame.m_isPlaying = c.playing;
        ingame.m_isAddBottle = c.addBottle;
        ingame.m_level = c.level;
        // Called directly, with no scene. A refused game shows only as m_isPlaying turned false;
        // the level stays as it was.
        SceneInit::CheckLoadPlayingGame();
        EXPECT_EQ(ingame.m_isPlaying, c.resumed) << c.playing << c.addBottle << " level " << c.level;
        EXPECT_EQ(ingame.m_level, c.level);
    }
    // The record is static and outlives the test, so it is put back to its defaults for tests that
    // follow in the same process.
    Save::Ingame::saveIngame = SaveIngame();
}

TEST_F(StartUpTest, TheRootSavesWhenPausedAndOnQuitAndForwardsTheBackKey)
{
    ScreenHarness harness;
    Main& root = Main::Instance();
    EXPECT_TRUE(root.GetGameObject().IsSurvivingSceneChange());
    Save::LoadData();
    Save::Setting::saveSetting.EnableSound = false;

    Engine::Application::SetPaused(true);
    harness.Frames(1);
    const std::string setting = Engine::PreferenceStore::Instance().GetString("setting");
    EXPECT_NE(setting.find("\"EnableSound\":false"), std::string::npos) << setting;
    Engine::Application::SetPaused(false);

    // The store holds false from the pause, so finding true afterwards proves that a later save
    // took place.
    Save::Setting::saveSetting.EnableSound = true;
    Engine::Application::Quit();
    harness.Frames(1);
    EXPECT_NE(Engine::PreferenceStore::Instance().GetString("setting").find("\"EnableSound\":true"), std::string::npos);

    // With no scene and no popup the key finds nobody; with a popup the manager routes it.
    UIManager& ui = UIManager::Instance();
    bool heard = false;
    ui.SetActionOpenSceneComplete({}, [&] { heard = true; }, {}, {});
    // No frame runs between the key and the check, so the callback must be reached within this
    // call.
    Engine::Input::RaiseBackKey();
    EXPECT_TRUE(heard);
}

} // namespace
} // namespace ScreenTest
