#pragma once
// The game as start-up leaves it (every start-up step run) on a headless backend, over a
// preference folder of the test's own, with the local game service following the frames. Shots
// of the service's screens go to the build folder (screenshots/gameservice-*).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../ui/ScreenHarness.h"
#include "startup/Main.h"
#include "startup/StartUpSteps.h"
#include "data/translate/TranslateManager.h"
#include "engine/backend/Backend.h"
#include "engine/platform/PreferenceStore.h"
#include "features/gameservice/GameServiceManager.h"
#include "features/gameservice/local/GameServiceScreen.h"
#include "features/gameservice/local/LocalService.h"
#include "device/NativeManager.h"

class ServiceFlow : public ::testing::Test {
protected:
    ServiceFlow()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path() / ("ballpour-service-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_root);
        NativeManager::SetDevelopment(false);
        Engine::Locale::Set("en", "US");
        // The backend reads its fonts from the assets.
        Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets"});
        Engine::BackendOptions options;
        options.headless = true;
        options.width = 720;
        options.height = 1280;
        m_backendOk = m_backend.Init(options);
    }
    ~ServiceFlow() override
    {
        harness.reset();
        LocalGameService::Service::Get().Shutdown();
        Engine::PreferenceStore::Instance().Close();
        m_backend.Shutdown();
        std::filesystem::remove_all(m_root);
    }

    std::filesystem::path Prefs(const std::string& name = "a") const { return m_root / name; }

    // A launch on that preference folder: every start-up step, then the title scene.
    void Launch(const std::string& prefs = "a", TranslateManager::LANGUAGE_TYPE language = TranslateManager::LANGUAGE_TYPE::EN)
    {
        harness.reset();
        Engine::PreferenceStore::Instance().Close();
        ASSERT_EQ(Engine::PreferenceStore::Instance().Open(Prefs(prefs)), Engine::PreferenceStore::OpenResult::OK);
        harness = std::make_unique<ScreenTest::ScreenHarness>();
        Main::Instance();
        EXPECT_EQ(StartUp::RunSteps(StartUp::GetSteps()), 0);
        TranslateManager::Instance().SetLanguageData(language);
        Engine::Templates::LoadScene("SceneTitle");
        harness->Frames(2);
    }
    void Configure(const LocalGameService::Settings& settings) { LocalGameService::Service::Get().Configure(settings); }

    // Signs in through the service's card (a player remembered from an earlier launch gets none).
    void SignIn()
    {
        GameServiceManager::Instance().Login();
        harness->Frames(2);
        if (harness->IsActive("m_btnSignIn")) {
            ASSERT_TRUE(harness->Tap("m_btnSignIn"));
        }
        harness->Seconds(1.5);
        ASSERT_TRUE(GameServiceManager::Instance().IsLogin());
    }

    LocalGameService::GameServiceScreen& Screen() { return LocalGameService::GameServiceScreen::Instance(); }
    std::optional<LocalGameService::Panel> OpenPanel() { return Screen().GetOpenPanel(); }

    void Shot(const std::string& name)
    {
        if (!m_backendOk)
            return;
        const auto dir = std::filesystem::path(BALLPOUR_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        m_backend.Render(*harness->world);
        EXPECT_TRUE(m_backend.SaveScreenshot((dir / ("gameservice-" + name + ".png")).string()));
    }

    std::unique_ptr<ScreenTest::ScreenHarness> harness;

private:
    Engine::Backend m_backend;
    bool m_backendOk = false;
    std::filesystem::path m_root;
};
