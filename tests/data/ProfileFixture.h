/*
 * Gives each test a known starting point for state that lives in singletons and globals. SetUp()
 * opens the store, points the resources at the fixtures and fixes locale, clock and plain
 * variables; TearDown() undoes what could reach the next test. SetUp() does not load the profile:
 * a test calls LoadProfile() itself, after any change the load should see.
 */
#pragma once
// A fresh preference store in a temporary folder, the fixture tables and maps as resources, and
// the profile loaded the way start-up loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "data/controller/ControllerLinks.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/table/Table.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/resources/Resources.h"
#include "data/runtime/DataLevel.h"
#include "device/NativeManager.h"

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // A random suffix keeps test processes that run at the same time out of each other's
        // folder.
        m_dir = std::filesystem::temp_directory_path() / ("ballpour-data-" + std::to_string(seed()));
        // If the store does not open, this fatal failure skips the test body, but TearDown() still
        // runs.
        ASSERT_EQ(Store().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
        Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "data"});
        Engine::Locale::Set("en", "US");
        NativeManager::SetDevelopment(false);
        SetClock(2026, 3, 10, 12, 0, 0, 0);
        ResetPlainState();
    }

    void TearDown() override
    {
        // Closed before its folder is deleted, so that no file in it is still in use.
        Store().Close();
        std::filesystem::remove_all(m_dir);
        Engine::WallClock::Reset();
        Engine::Haptics::SetHandler(nullptr);
        // The slots may hold lambdas that captured locals of the finished test, and calling one
        // later would reach dead objects.
        Controller::Links::addMissionCount = nullptr;
        Controller::Links::setNewDateMissions = nullptr;
        Controller::Links::setNewDateDailyFree = nullptr;
        Controller::Links::checkPassAlert = nullptr;
        Controller::Links::muteBGM = nullptr;
        Controller::Links::muteEffect = nullptr;
        Controller::Links::useItemAnalytics = nullptr;
        Controller::Links::realtimeSinceStartup = nullptr;
    }

    static Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Instance(); }

    // The local wall clock at that moment, in a zone `offsetMinutes` from UTC.
    static void SetClock(int year, int month, int day, int hour, int minute, int second, int offsetMinutes)
    {
        using namespace std::chrono;
        const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                             std::chrono::day{static_cast<unsigned>(day)}};
        const auto local = date + hours{hour} + minutes{minute} + seconds{second};
        // Local time less the offset is UTC: midnight on 10 March at offset 60 is set as 23:00 on
        // 9 March.
        Engine::WallClock::Set(system_clock::time_point{local - minutes{offsetMinutes}}, offsetMinutes);
    }

    static void ResetPlainState()
    {
        Data::DailyFree::enableAlert = false;
        Data::DailyMission::enableAlert = false;
        // Far enough back that no advertisement spacing is still running.
        Data::User::lastInterstitialAdsTime = -1000.0f;
        Data::Level::currentLevel = 0;
        Data::Level::levelClearCount = 0;
    }

    static void LoadProfile()
    {
        // Runtime data comes last because its entries point into the saved records.
        Table::LoadData();
        Save::LoadData();
        Data::LoadData();
    }

    static std::string ReadFixture(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "data" / "save" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // Strips line ends from the end only, so "abc\r\n" becomes "abc". A file that cannot be
        // opened gives an empty string.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }

    std::filesystem::path m_dir;
};
