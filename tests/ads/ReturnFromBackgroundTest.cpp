// The application going to the background and coming back, through the application root: the
// root records when it left and asks the ads manager on return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AdsTestSupport.h"
#include "startup/Main.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

using namespace AdsTest;

namespace {

// Adds an open preference store to the ads fixture, in a folder apart from the one the base class
// uses for AdsSetting.json.
class ReturnFromBackgroundTest : public AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        m_prefs = std::filesystem::temp_directory_path() / ("ads_prefs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_prefs);
        // A fatal failure here ends SetUp and the test body is skipped, but TearDown still runs,
        // so the folder goes either way.
        ASSERT_EQ(Engine::PreferenceStore::Instance().Open(m_prefs), Engine::PreferenceStore::OpenResult::OK);
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        // The base TearDown destroys the world before the store is closed, so nothing in the world
        // outlives the open store.
        AdsFixture::TearDown();
        Engine::PreferenceStore::Instance().Close();
        std::error_code ec;
        std::filesystem::remove_all(m_prefs, ec);
    }

    std::filesystem::path m_prefs;
};

TEST_F(ReturnFromBackgroundTest, AnInterstitialGreetsAPlayerAwayForMoreThanTenSeconds)
{
    struct Case {
        const char* name;
        double away;
        bool afterReward; // a 12 s rewarded advertisement watched first
        bool shown;
    };
    // A rewarded advertisement pauses the application and its close resumes it: that return is
    // the game's own doing and shows nothing, and the player's next absence counts again.
    const Case cases[] = {
        {"11 s away", 11.0, false, true},
        {"9 s away", 9.0, false, false},
        {"11 s away after a rewarded advertisement", 11.0, true, true},
        {"9 s away after a rewarded advertisement", 9.0, true, false},
    };
    // StartManager builds a new world for each row, which is why Main::Instance() is called again
    // inside the loop and after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.rewardSeconds = 12.f;
        AdManager& ads = StartManager(config);
        Main::Instance();
        if (c.afterReward) {
            ads.ShowReward(REWARD_AD_TYPE::NORMAL);
            // 12 s at 0.1 s a frame is 120 frames; the 3 more carry the countdown past its end
            // whatever the rounding.
            Frames(static_cast<int>(12.0 / kFrame) + 3);
            ASSERT_TRUE(Screen().IsCloseEnabled());
            Screen().OnClickClose();
            Frames(3);
            EXPECT_EQ(Screen().GetCurrent(), nullptr) << "closing the advertisement is no return from the background";
            Advance(config.loadDelay);
            Frames(1);
            // An interstitial must be ready before the absence begins, or a row expecting none
            // would pass merely because there was nothing to show.
            ASSERT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOAD_SUCCESS);
        }
        Engine::Application::SetPaused(true);
        // The absence is made of frames, not real time: 11 s gives 110 and 9 s gives 90, with 0.5
        // added so that the cast rounds to the nearest frame.
        Frames(static_cast<int>(c.away / kFrame + 0.5));
        Engine::Application::SetPaused(false);
        Frames(2);
        EXPECT_EQ(Screen().GetCurrent() != nullptr, c.shown);
        Engine::Application::Reset();
    }
}

TEST_F(ReturnFromBackgroundTest, BackKeyDuringAnAdvertisementBelongsToIt)
{
    Config config;
    StartManager(config);
    Main::Instance();
    Engine::Application::SetPaused(true);
    Frames(static_cast<int>(11.0 / kFrame + 0.5));
    Engine::Application::SetPaused(false);
    Frames(2);
    ASSERT_NE(Screen().GetCurrent(), nullptr);
    ASSERT_FALSE(Screen().IsCloseEnabled()) << "an interstitial cannot be closed during its countdown";
    Engine::Input::BackKey().Invoke();
    Frames(1);
    EXPECT_NE(Screen().GetCurrent(), nullptr) << "the back key does not skip the countdown";
    // The default interstitial lasts 3 s, about 30 frames. The bound of 5000 turns a countdown
    // that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 5000 && !Screen().IsCloseEnabled(); ++i)
        Frames(1);
    ASSERT_TRUE(Screen().IsCloseEnabled());
    Engine::Input::BackKey().Invoke();
    Frames(2);
    EXPECT_EQ(Screen().GetCurrent(), nullptr) << "after the countdown the back key closes it";
    EXPECT_FALSE(AdManager::Instance().HandleBackKey()) << "with nothing on screen the key goes on to the game";
}

} // namespace
