#pragma once
// A world with the ads manager over the local ad network, run on a manual network clock with a
// seeded random, and the sound mutes recorded. Nothing sleeps: the network clock moves by hand,
// the worker thread is waited for until it has nothing due, and the frame clock is fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHooks.h"
#include "data/controller/ControllerLinks.h"
#include "data/save/SaveSetting.h"
#include "data/save/Save.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "services/ads/AdMainThread.h"
#include "services/ads/AdManager.h"
#include "services/ads/network/AdScreen.h"
#include "services/ads/network/FullScreenAd.h"
#include "services/ads/network/Network.h"

namespace AdsTest {

inline constexpr double kFrame = 0.1;

// The AdsSetting text of a test: the network's numbers, logging on, the given test-unit choice.
struct Config {
    double initDelay = 0.5;
    double loadDelay = 1.0;
    double fillRate = 1.0;
    double showFailRate = 0.0;
    double expire = 0.0;
    float interstitialSeconds = 3.f;
    float rewardSeconds = 5.f;
    bool isTestAds = true;
    bool isEnableLog = true;
    int rewardUnits = 1;

    std::string ToJson() const
    {
        std::string rewards;
        for (int i = 0; i < rewardUnits; ++i)
            rewards += std::string(i ? "," : "") + R"({"ios_ID":"cfg/ios/reward)" + std::to_string(i)
                + R"(","aos_ID":"cfg/aos/reward)" + std::to_string(i) + R"("})";
        return std::string("{") + R"("IsEnableLog":)" + (isEnableLog ? "true" : "false") + R"(,"IsTestAds":)"
            + (isTestAds ? "true" : "false") + R"(,"testDeviceID":"0123456789ABCDEF0123456789ABCDEF")"
            + R"(,"bannerID":[{"ios_ID":"cfg/ios/banner","aos_ID":"cfg/aos/banner"}])"
            + R"(,"interstitialID":[{"ios_ID":"cfg/ios/inter","aos_ID":"cfg/aos/inter"}])" + R"(,"rewardID":[)" + rewards
            + "]" + R"(,"network":{"initDelaySeconds":)" + std::to_string(initDelay)
            + R"(,"loadDelaySeconds":)" + std::to_string(loadDelay)
            + R"(,"fillRate":)" + std::to_string(fillRate) + R"(,"showFailRate":)" + std::to_string(showFailRate)
            + R"(,"expireSeconds":)" + std::to_string(expire) + R"(,"interstitialSeconds":)"
            + std::to_string(interstitialSeconds) + R"(,"rewardSeconds":)" + std::to_string(rewardSeconds) + "}}";
    }
};

// Records the two sound switches the player controller flips around advertisements.
struct MuteRecorder {
    bool bgm = false;
    bool sfx = false;
    int changes = 0;
    std::vector<std::thread::id> threads;
};

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered) {
            Engine::RegisterEngineComponents();
            Game::Register();
            registered = true;
        }
        m_dir = std::filesystem::temp_directory_path()
            / ("ads_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
        m_mainThread = std::this_thread::get_id();
        Save::Setting::saveSetting.EnableSound = true;
        Controller::Links::muteBGM = [this](bool mute) {
            mutes.bgm = mute;
            ++mutes.changes;
            mutes.threads.push_back(std::this_thread::get_id());
        };
        Controller::Links::muteEffect = [this](bool mute) {
            mutes.sfx = mute;
            mutes.threads.push_back(std::this_thread::get_id());
        };
    }

    void TearDown() override
    {
        world.reset();
        // An advertisement left on screen leaves the application covered.
        Engine::Application::Reset();
        LocalAds::Network::Get().Shutdown();
        Ads::mainThread.Clear();
        Controller::Links::muteBGM = nullptr;
        Controller::Links::muteEffect = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // A fresh network (manual clock, seed) and world; `config` becomes the AdsSetting resource.
    void Start(const Config& config, uint64_t seed = 7)
    {
        world.reset();
        Engine::Application::Reset();
        clock = std::make_shared<Services::ManualClock>();
        LocalAds::Network::Get().Reset({}, clock, seed);
        // The manager seeds the network from the game's random numbers.
        Engine::Random::Seed(seed);
        Ads::mainThread.Clear();
        std::ofstream(m_dir / "AdsSetting.json") << config.ToJson();
        Engine::Resources::SetRoots({m_dir, std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets"});
        Engine::Templates::ClearCache();
        world = std::make_unique<Engine::World>();
        world->SetFixedDeltaTime(kFrame);
    }

    // Start plus the manager's start-up: initialised, every slot loaded (or failed) and reported.
    AdManager& StartManager(const Config& config, uint64_t seed = 7)
    {
        Start(config, seed);
        AdManager& ads = AdManager::Instance();
        ads.Init();
        Advance(config.initDelay); // the network reports its initialisation
        Frames(1);         // the manager's frame step starts the loads
        Advance(config.loadDelay);
        Frames(2);         // the load results reach the listeners
        return ads;
    }

    // Moves the network clock on and waits until the worker has delivered everything now due.
    void Advance(double seconds)
    {
        clock->Advance(seconds);
        LocalAds::Network::Get().WaitIdle();
    }

    // Frames of the game, each after the worker has finished what is due.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            LocalAds::Network::Get().WaitIdle();
            world->Step(kFrame);
        }
        LocalAds::Network::Get().WaitIdle();
    }

    LocalAds::AdScreen& Screen() { return LocalAds::AdScreen::Instance(); }

    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Services::ManualClock> clock;
    MuteRecorder mutes;
    std::thread::id m_mainThread;

private:
    std::filesystem::path m_dir;
};

} // namespace AdsTest
