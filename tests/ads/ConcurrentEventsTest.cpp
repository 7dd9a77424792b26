// The network on its real clock with no delays, so its events arrive while the frame loop runs
// (not in step with it): whatever the interleaving, every shown interstitial ends with exactly
// one close callback, rewards never outnumber the rewarded shows, and every callback runs on the
// game's thread. Meant to be run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsTestSupport.h"

using namespace AdsTest;

namespace {

class ConcurrentEventsTest : public AdsFixture {};

TEST_F(ConcurrentEventsTest, CallbacksStayOnTheFrameLoopWhateverTheInterleaving)
{
    Config config;
    config.initDelay = 0.0;
    config.loadDelay = 0.0;
    config.fillRate = 0.6;
    config.showFailRate = 0.2;
    config.interstitialSeconds = 0.f;
    config.rewardSeconds = 0.f;
    Start(config);
    // The steady clock: the worker runs on its own time, not the test's.
    LocalAds::Network::Get().Reset({}, std::make_shared<Services::SteadyClock>(), 3);
    AdManager& ads = AdManager::Instance();
    ads.Init();

    int interstitialShows = 0, interstitialCloses = 0, rewardShows = 0, rewards = 0, rewardCloses = 0;
    int offThread = 0;
    auto onMain = [&](int& counter) {
        return [&] {
            ++counter;
            if (!OnMainThread())
                ++offThread;
        };
    };
    // At least 600 frames, and on until both kinds have been shown a few times: on a busy machine
    // the worker may not run at all during the first frames. Real time bounds it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; frame < 600 || ((interstitialShows < 5 || rewardShows < 5)
                                           && std::chrono::steady_clock::now() < deadline);
         ++frame) {
        if (Screen().GetCurrent() && Screen().IsCloseEnabled())
            Screen().OnClickClose();
        if (frame % 3 == 0 && ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL) == INTERSTITIAL_STATE::LOAD_SUCCESS) {
            ++interstitialShows;
            ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, {}, onMain(interstitialCloses));
        }
        if (frame % 3 == 1 && ads.GetRewardState(REWARD_AD_TYPE::NORMAL) == REWARD_AD_STATE::LOAD_SUCCESS) {
            ++rewardShows;
            ads.ShowReward(REWARD_AD_TYPE::NORMAL, {}, onMain(rewardCloses), onMain(rewards));
        }
        world->Step(kFrame);
        // Give the worker a chance to run between frames (it still runs on its own schedule).
        std::this_thread::yield();
    }
    // Let everything on its way arrive and run.
    for (int i = 0; i < 20; ++i) {
        if (Screen().GetCurrent() && Screen().IsCloseEnabled())
            Screen().OnClickClose();
        Frames(1);
    }
    EXPECT_GT(interstitialShows, 0);
    EXPECT_GT(rewardShows, 0);
    EXPECT_EQ(interstitialCloses, interstitialShows);
    EXPECT_EQ(rewardCloses, rewardShows);
    EXPECT_LE(rewards, rewardShows);
    EXPECT_EQ(offThread, 0);
}

} // namespace
