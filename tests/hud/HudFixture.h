#pragma once
// The game scene with its HUD over the shipped assets, after the real start-up steps (tables,
// save from an empty preference folder, runtime records, sound, localisation), with a stand-in
// advertisement network and recorders for daily missions, analytics and the level-clear popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/IngameBoard.h"
#include "../ui/ScreenHarness.h"
#include "data/controller/ControllerLinks.h"
#include "data/save/SaveHolderIngame.h"
#include "startup/StartUpSteps.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "engine/platform/PreferenceStore.h"
#include "data/board/BallData.h"
#include "data/runtime/DataItem.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/GameManager.h"
#include "game/view/BottleItem.h"
#include "device/NativeManager.h"
#include "ui/UILinks.h"
#include "features/gameservice/local/LocalService.h"
#include "services/analytics/local/AnalyticsService.h"
#include "ui/UIManager.h"

namespace HudTest {

// Rewarded advertisements as a network reports them: nothing loaded, still loading, loaded but
// failing to show, or shown with the reward earned once or (a misbehaving network) twice. Rewards
// are handed over when the test delivers them, between frames, as the ads manager does.
class FakeRewardAds {
public:
    enum class MODE { NONE, LOADING, FAIL_TO_SHOW, REWARD, REWARD_TWICE };

    MODE mode = MODE::NONE;
    int shown = 0;

    void Install()
    {
        UILinks::isRewardReady = [this] { return mode == MODE::FAIL_TO_SHOW || mode == MODE::REWARD || mode == MODE::REWARD_TWICE; };
        UILinks::showReward = [this](std::function<void()> onRewarded) {
            ++shown;
            if (mode == MODE::REWARD || mode == MODE::REWARD_TWICE)
                m_pending.push_back(std::move(onRewarded));
        };
    }
    // Runs the earned rewards (twice each for REWARD_TWICE).
    void Deliver()
    {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& reward : pending) {
            reward();
            if (mode == MODE::REWARD_TWICE)
                reward();
        }
    }

private:
    std::vector<std::function<void()>> m_pending;
};

class HudFixture : public ::testing::Test {
protected:
    HudFixture()
    {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = fs::temp_directory_path() / ("ballpour-hud-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EXPECT_EQ(Engine::PreferenceStore::Instance().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        NativeManager::SetDevelopment(false);
        Engine::Locale::Set("en", "US");
        EXPECT_EQ(StartUp::RunSteps(StartUp::GetSteps()), 0);

        ads.Install();
        Controller::Links::addMissionCount = [this](DAILY_MISSION_TYPE type, int count) { missions[type] += count; };
        UILinks::rewardAdsAnalytics = [this](std::string_view kind, int level) {
            analytics.push_back(std::string(kind) + "@" + std::to_string(level));
        };
        UILinks::openPopupClear = [this] { ++clearPopups; };
    }
    ~HudFixture() override
    {
        UILinks::isRewardReady = {};
        UILinks::showReward = {};
        UILinks::rewardAdsAnalytics = {};
        UILinks::openPopupClear = {};
        UILinks::m_eventChangeSkinAlert = nullptr;
        UILinks::m_eventChangeDailyMission = nullptr;
        Controller::Links::addMissionCount = {};
        harness.world.reset();
        // The services' workers write inside the preference folder: let them finish first.
        LocalAnalytics::Service::Get().WaitIdle();
        LocalGameService::Service::Get().WaitIdle();
        Engine::PreferenceStore::Instance().Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static void SetItemCount(ITEM_TYPE type, int count) { Data::Item::GetItemData(type)->saveData->count = count; }
    static int GetItemCount(ITEM_TYPE type) { return Data::Item::GetItemData(type)->saveData->count; }

    // A game of `level` in progress on this board (rows bottom first, -1 empty), then the scene
    // loaded and run until the board has slid in.
    GameManager& StartGame(int level, const std::vector<std::array<int, 4>>& rows, bool withExtraBottle = false)
    {
        SaveIngame& record = TestSupport::SetIngameBoard(level, rows);
        if (withExtraBottle)
            Controller::Ingame::SetAddBottleData(record, true);
        Data::Level::currentLevel = level;
        Engine::Templates::LoadScene("SceneGame");
        harness.Frames(1);
        GameManager* game = GameManager::Find();
        EXPECT_NE(game, nullptr);
        for (int i = 0; game && !game->IsBoardReady() && i < 200; ++i)
            harness.Frames(1);
        return *game;
    }

    // A pour from one bottle to another through taps on the bottles, run to its end.
    void Pour(GameManager& game, int from, int to)
    {
        game.m_listBottleItem.at(static_cast<std::size_t>(from))->OnTap();
        game.m_listBottleItem.at(static_cast<std::size_t>(to))->OnTap();
        harness.Seconds(1.0);
    }

    // A tap at the centre of the active object of that name, through the pointer as a finger.
    bool Tap(const std::string& name) { return harness.Tap(name); }
    // The same on that object.
    bool TapOn(Engine::SceneObject* object)
    {
        if (!object)
            return false;
        const auto point = Engine::Input::GetScreenPoint(*object);
        if (!point)
            return false;
        Engine::Input::InjectPointer(*point, true);
        harness.Frames(1);
        Engine::Input::InjectPointer(*point, false);
        harness.Frames(1);
        return true;
    }

    // The active object of that name drawn last, or null.
    Engine::SceneObject* Find(const std::string& name) const { return harness.Find(name); }
    bool IsActive(const std::string& name) const { return Find(name) != nullptr; }

    ScreenTest::ScreenHarness harness;
    FakeRewardAds ads;
    std::map<DAILY_MISSION_TYPE, int> missions;
    std::vector<std::string> analytics;
    int clearPopups = 0;
    // Stand-ins for the skin and daily-mission change events (they outlive the scene).
    Engine::Event skinAlert, missionChange;

private:
    std::filesystem::path m_dir;
};

} // namespace HudTest
