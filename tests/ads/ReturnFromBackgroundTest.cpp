// The application going to the background and coming back, through the application root: the
// root records when it left and asks the ads manager on return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AdsTestSupport.h"
#include "data/startup/Main.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

using namespace AdsTest;

namespace {

class ReturnFromBackgroundTest : public AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        m_prefs = std::filesystem::temp_directory_path() / ("ads_prefs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_prefs);
        ASSERT_EQ(Engine::PreferenceStore::Instance().Open(m_prefs), Engine::PreferenceStore::OpenResult::OK);
    }
    void TearDown() override
    {
        Engine::Application::Reset();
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
        double away;
        bool shown;
    };
    for (const Case c : {Case{11.0, true}, Case{9.0, false}}) {
        SCOPED_TRACE(c.away);
        Config config;
        StartManager(config);
        Main::Instance();
        Engine::Application::SetPaused(true);
        Frames(static_cast<int>(c.away / kFrame + 0.5));
        Engine::Application::SetPaused(false);
        Frames(2);
        EXPECT_EQ(Screen().GetCurrent() != nullptr, c.shown);
        Engine::Application::Reset();
    }
}

} // namespace
