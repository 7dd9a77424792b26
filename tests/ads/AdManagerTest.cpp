// The ads manager over the local ad network, in a running world: callbacks on the frame loop and
// never on the network's thread, the mute switches, reloading, failures to show and the
// return-from-background interstitial.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Text.h"

using namespace AdsTest;

namespace {

// Every caller callback: when it ran (frame), on which thread, in which order.
struct Calls {
    // The three vectors grow together, one entry each per callback, so calls.frames[1] and
    // calls.threads[1] describe the same call as calls.order[1].
    std::vector<std::string> order;
    std::vector<int64_t> frames;
    std::vector<std::thread::id> threads;

    // The callable keeps its own copy of the name but only the address of this recorder. The Calls
    // object must therefore stay where it is until the last callback made from it has run.
    AdManager::Action Make(std::string name)
    {
        return [this, name] {
            order.push_back(name);
            frames.push_back(Engine::Time::FrameCount());
            threads.push_back(std::this_thread::get_id());
        };
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(order.begin(), order.end(), name)); }
};

// Both helpers work by running frames, because callbacks reach the caller on the frame loop. The
// cast in WatchToTheEnd cuts off a part frame; the two added frames make up for it, so the
// countdown is over when it returns.
class AdManagerTest : public AdsFixture {
protected:
    // Lets the overlay's countdown run out.
    void WatchToTheEnd(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 2); }
    // A failed ASSERT_NE leaves this helper only, and the calling test goes on. The click counts
    // only if the overlay accepts it: an interstitial ignores it until its countdown has run out,
    // a rewarded advertisement can be closed early. The three frames then carry the close event to
    // the manager and on to the callbacks.
    void CloseOverlay()
    {
        ASSERT_NE(Screen().GetCurrent(), nullptr);
        Screen().OnClickClose();
        Frames(3);
    }
};

TEST_F(AdManagerTest, EverySlotLoadsAfterTheNetworkReportsItsInitialisation)
{
    Config config;
    Start(config);
    AdManager& ads = AdManager::Instance();
    ads.Init();
    // True means that a return from the background may bring an interstitial. Asking for an
    // advertisement sets it to false, and ShowPauseInterstitial sets it back to true.
    EXPECT_TRUE(ads.m_donShowPauseAds);
    // Until the network's initialisation report, nothing is loaded or loading.
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::NONE);
    EXPECT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::NONE);
    // The initialisation report comes from the network's side; the manager takes it up on the next
    // frame and only then starts the loads. Both steps are needed before LOADING can be seen.
    Advance(0.5);
    Frames(1);
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOADING);
    EXPECT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOADING);
    // No frame is run after this step: the state getters see a finished load at once, whereas
    // state listeners are told on the following frame.
    Advance(config.loadDelay);
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOAD_SUCCESS);
    EXPECT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOAD_SUCCESS);
}

TEST_F(AdManagerTest, OneRewardedSlotPerConfiguredUnit)
{
    Config config;
    config.rewardUnits = 3;
    AdManager& ads = StartManager(config);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ads.GetRewardState(static_cast<REWARD_AD_TYPE>(i)), REWARD_AD_STATE::LOAD_SUCCESS) << i;
    // Three units give the slots 0, 1 and 2, so the value 3 is one past the last slot. Asking for
    // it yields NONE and must not start a load.
    EXPECT_EQ(ads.GetRewardState(static_cast<REWARD_AD_TYPE>(3)), REWARD_AD_STATE::NONE);
}

TEST_F(AdManagerTest, InterstitialWithoutAdvertisementRunsOpenThenCloseBeforeReturning)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    Calls calls;
    // With a fill rate of 0 there is nothing to show, so both callbacks run inside this call and
    // no frame is needed. Callers must be ready for their close callback before ShowInterstitial
    // has returned.
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, calls.Make("open"), calls.Make("close"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"open", "close"}));
    EXPECT_FALSE(ads.m_donShowPauseAds);
    // Asking found LOAD_FAIL and started a new load.
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOADING);
    EXPECT_EQ(mutes.changes, 0);
}

TEST_F(AdManagerTest, InterstitialCallbacksRunOnLaterFramesOnTheFrameLoopAroundTheMutes)
{
    struct Case {
        bool enableSound;
        bool muteAfterClose;
    };
    // EnableSound decides the state after closing. With sound on, both mutes are lifted; with
    // sound off, they stay set, so an advertisement never turns on sound the player has switched
    // off.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.enableSound);
        Config config;
        AdManager& ads = StartManager(config);
        Save::Setting::saveSetting.EnableSound = c.enableSound;
        // Clears what starting the manager or the previous case recorded, so the checks below see
        // only the mutes caused by this advertisement.
        mutes = {};
        Calls calls;
        // The open callback must carry a frame number greater than this one, which proves that it
        // ran neither inside the call nor later in the same frame.
        const int64_t asked = Engine::Time::FrameCount();
        ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, calls.Make("open"), calls.Make("close"));
        EXPECT_TRUE(calls.order.empty());
        Frames(3);
        ASSERT_EQ(calls.order, std::vector<std::string>{"open"});
        EXPECT_GT(calls.frames[0], asked);
        EXPECT_TRUE(mutes.bgm);
        EXPECT_TRUE(mutes.sfx);
        WatchToTheEnd(config.interstitialSeconds);
        // The end of the countdown only enables the close button. The close callback still waits
        // for the click.
        EXPECT_EQ(calls.order, std::vector<std::string>{"open"});
        CloseOverlay();
        ASSERT_EQ(calls.order, (std::vector<std::string>{"open", "close"}));
        EXPECT_GT(calls.frames[1], calls.frames[0]);
        EXPECT_EQ(mutes.bgm, c.muteAfterClose);
        EXPECT_EQ(mutes.sfx, c.muteAfterClose);
        for (const auto& id : calls.threads)
            EXPECT_EQ(id, m_mainThread);
        for (const auto& id : mutes.threads)
            EXPECT_EQ(id, m_mainThread);
        // Further frames would bring out a second close event that was merely late; the count must
        // stay at 1.
        Frames(20);
        EXPECT_EQ(calls.Count("close"), 1);
    }
}

TEST_F(AdManagerTest, AfterAnInterstitialClosesTheSlotIsLoadingUntilTheNewLoadFinishes)
{
    Config config;
    // A long delay keeps the new load unfinished while the overlay closes, so LOADING can be
    // observed. After 3.9 s the load is still short of its 4.0 s, and the last 0.1 s completes it.
    config.loadDelay = 4.0;
    AdManager& ads = StartManager(config);
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL);
    Frames(2);
    WatchToTheEnd(config.interstitialSeconds);
    CloseOverlay();
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOADING);
    Advance(3.9);
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOADING);
    Advance(0.1);
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOAD_SUCCESS);
}

TEST_F(AdManagerTest, AnInterstitialCannotBeClosedBeforeItsCountdown)
{
    Config config;
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, {}, calls.Make("close"));
    Frames(2);
    ASSERT_NE(Screen().GetCurrent(), nullptr);
    EXPECT_FALSE(Screen().IsCloseEnabled());
    // This click comes too early and must have no effect at all: the overlay stays and no close
    // event is sent, which the three frames after it would deliver.
    Screen().OnClickClose();
    Frames(3);
    EXPECT_NE(Screen().GetCurrent(), nullptr);
    EXPECT_EQ(calls.Count("close"), 0);
    WatchToTheEnd(config.interstitialSeconds);
    EXPECT_TRUE(Screen().IsCloseEnabled());
    CloseOverlay();
    EXPECT_EQ(calls.Count("close"), 1);
}

TEST_F(AdManagerTest, RewardRunsOnTheFrameLoopWhileTheAdvertisementIsStillOnScreen)
{
    Config config;
    AdManager& ads = StartManager(config);
    ASSERT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOAD_SUCCESS);
    Calls calls;
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, calls.Make("open"), calls.Make("close"), calls.Make("rewarded"));
    // The flag is cleared within the call, before the overlay opens.
    EXPECT_FALSE(ads.m_donShowPauseAds);
    Frames(3);
    EXPECT_EQ(calls.order, std::vector<std::string>{"open"});
    WatchToTheEnd(config.rewardSeconds);
    // The reward comes when the countdown ends, not when the overlay closes. Code in the rewarded
    // callback therefore runs with the advertisement still up and the sound still muted; work that
    // needs the game visible belongs in the close callback.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"open", "rewarded"}));
    EXPECT_NE(Screen().GetCurrent(), nullptr);
    EXPECT_TRUE(mutes.bgm);
    CloseOverlay();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"open", "rewarded", "close"}));
    for (const auto& id : calls.threads)
        EXPECT_EQ(id, m_mainThread);
    EXPECT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOADING);
}

TEST_F(AdManagerTest, ClosingARewardedAdvertisementEarlyGrantsNothing)
{
    Config config;
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, {}, calls.Make("close"), calls.Make("rewarded"));
    // Two frames for the overlay to open plus half of the countdown put the close in the middle of
    // the advertisement.
    Frames(2 + static_cast<int>(config.rewardSeconds / kFrame) / 2);
    CloseOverlay();
    // Runs longer than a whole countdown after the close, so a reward timer that went on without
    // its overlay would be noticed.
    Frames(static_cast<int>(config.rewardSeconds / kFrame) + 5);
    EXPECT_EQ(calls.order, std::vector<std::string>{"close"});
}

TEST_F(AdManagerTest, ADoubleTapOnARewardButtonRewardsOnceAndEndsEachRequestOnce)
{
    Config config;
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, {}, calls.Make("close first"), calls.Make("rewarded"));
    // The second request finds the first one under way: it ends at once, without a reward, and
    // leaves the first one's callbacks alone.
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, {}, calls.Make("close second"), calls.Make("rewarded"));
    Frames(2);
    EXPECT_EQ(calls.order, std::vector<std::string>{"close second"});
    WatchToTheEnd(config.rewardSeconds);
    CloseOverlay();
    Frames(10);
    // Both requests passed a callback named "rewarded", yet it appears once, and each request has
    // exactly one close. There is no "open" entry because both open callbacks were left empty.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"close second", "rewarded", "close first"}));
}

TEST_F(AdManagerTest, AnInterstitialAskedForWhileOneIsOnScreenEndsAtOnce)
{
    Config config;
    config.loadDelay = 0.0; // the next one is loaded again before the first one's close arrives
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, {}, calls.Make("close first"));
    Frames(2);
    WatchToTheEnd(config.interstitialSeconds);
    // The click is made directly because CloseOverlay would run three frames and deliver the first
    // close before the second request is made.
    Screen().OnClickClose();
    Advance(0.0); // closed, and loaded again, on the worker; the manager hears of it next frame
    ASSERT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOAD_SUCCESS);
    // The slot already reports LOAD_SUCCESS, but the manager has not yet heard that the first
    // advertisement closed. A loaded slot alone is not enough to show: the request ends at once,
    // and the first request's close callback is kept for its own event.
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, {}, calls.Make("close second"));
    EXPECT_EQ(calls.order, std::vector<std::string>{"close second"});
    Frames(3);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"close second", "close first"}));
}

TEST_F(AdManagerTest, AFailedShowStillRunsTheCloseCallback)
{
    Config config;
    // The advertisement loads normally and fails only when shown. Unlike an unfilled slot, this
    // failure is reported on a later frame, so nothing has run when ShowInterstitial returns.
    config.showFailRate = 1.0;
    AdManager& ads = StartManager(config);
    ASSERT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOAD_SUCCESS);
    Calls calls;
    ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL, calls.Make("open"), calls.Make("close"));
    EXPECT_TRUE(calls.order.empty());
    Frames(3);
    // Open never ran, so a caller must not rely on it having prepared what its close callback
    // undoes.
    EXPECT_EQ(calls.order, std::vector<std::string>{"close"});
    EXPECT_EQ(calls.threads[0], m_mainThread);
    EXPECT_EQ(Screen().GetCurrent(), nullptr);
    // The slot failed and asking loads it again.
    EXPECT_EQ(ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL), INTERSTITIAL_STATE::LOADING);
    Frames(10);
    EXPECT_EQ(calls.Count("close"), 1);
}

TEST_F(AdManagerTest, ARewardShownWithoutAdvertisementRunsItsCloseAndNoReward)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, calls.Make("open"), calls.Make("close"), calls.Make("rewarded"));
    Frames(3);
    // An interstitial without an advertisement runs open and then close; a rewarded request runs
    // its close alone.
    EXPECT_EQ(calls.order, std::vector<std::string>{"close"});
}

TEST_F(AdManagerTest, AFailedRewardedSlotReportsLoadingWhenAsked)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    std::vector<REWARD_AD_STATE> seen;
    ads.AddEventChangeRewardState([&](REWARD_AD_STATE s) { seen.push_back(s); }, REWARD_AD_TYPE::NORMAL);
    // Asking is not a plain read: it finds the failed slot, starts a new load and answers LOADING.
    // The failure itself is seen through the listener, which hears LOADING first and LOAD_FAIL
    // once the delay has passed.
    EXPECT_EQ(ads.GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOADING);
    Frames(1);
    Advance(config.loadDelay);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<REWARD_AD_STATE>{REWARD_AD_STATE::LOADING, REWARD_AD_STATE::LOAD_FAIL}));
}

TEST_F(AdManagerTest, ARemovedListenerStopsWhileTheOthersGoOn)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    std::vector<REWARD_AD_STATE> kept, removed;
    std::vector<std::thread::id> threads;
    ads.AddEventChangeRewardState([&](REWARD_AD_STATE s) {
        kept.push_back(s);
        threads.push_back(std::this_thread::get_id());
    }, REWARD_AD_TYPE::NORMAL);
    const auto handle = ads.AddEventChangeRewardState([&](REWARD_AD_STATE s) { removed.push_back(s); }, REWARD_AD_TYPE::NORMAL);
    // Called for its side effect: it restarts the failed load, which gives both listeners a
    // LOADING to hear before one of them is removed.
    ads.GetRewardState(REWARD_AD_TYPE::NORMAL);
    Frames(1);
    ads.RemoveEventChangeRewardState(handle, REWARD_AD_TYPE::NORMAL);
    Advance(config.loadDelay);
    Frames(1);
    EXPECT_EQ(kept, (std::vector<REWARD_AD_STATE>{REWARD_AD_STATE::LOADING, REWARD_AD_STATE::LOAD_FAIL}));
    EXPECT_EQ(removed, std::vector<REWARD_AD_STATE>{REWARD_AD_STATE::LOADING});
    for (const auto& id : threads)
        EXPECT_EQ(id, m_mainThread);
}

TEST_F(AdManagerTest, InterstitialStateListenersFollowLoadsOnTheFrameLoop)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    std::vector<INTERSTITIAL_STATE> seen;
    const auto handle = ads.AddChangeInterstitialStateEvent([&](INTERSTITIAL_STATE s) { seen.push_back(s); }, INTERSTITIAL_TYPE::NORMAL);
    ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL);
    Advance(config.loadDelay);
    // Told on the frame loop only: nothing before the next frame.
    EXPECT_TRUE(seen.empty());
    Frames(1);
    // Both changes happened before a frame ran, and this one frame delivers them in order. The
    // listener gets every step, not just the latest state.
    EXPECT_EQ(seen, (std::vector<INTERSTITIAL_STATE>{INTERSTITIAL_STATE::LOADING, INTERSTITIAL_STATE::LOAD_FAIL}));
    ads.RemoveChangeInterstitialStateEvent(handle, INTERSTITIAL_TYPE::NORMAL);
    // Starts yet another load, a change that the listener would have heard; the size of 2 shows
    // that it is really gone.
    ads.GetInsterstitialState(INTERSTITIAL_TYPE::NORMAL);
    Frames(1);
    EXPECT_EQ(seen.size(), 2u);
}

// The return-from-background interstitial: after more than 10 s away, unless the game itself
// sent the player away. (What follows a rewarded advertisement needs the application root, which
// hears the pause it causes: ReturnFromBackgroundTest.)
TEST_F(AdManagerTest, PauseInterstitial)
{
    struct Case {
        const char* name;
        double away;
        bool afterSignIn;
        bool shown;
    };
    // The limit is exclusive: 9 s and exactly 10 s bring nothing, 11 s does. The last row is also
    // 11 s, so only the cleared flag can hold the interstitial back.
    const Case cases[] = {
        {"11 s away", 11.0, false, true},
        {"9 s away", 9.0, false, false},
        {"10 s away", 10.0, false, false},
        {"11 s in the game service's screens", 11.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        AdManager& ads = StartManager(config);
        if (c.afterSignIn)
            ads.m_donShowPauseAds = false;
        // Marks the start of the absence that ShowPauseInterstitial measures. Adding 0.5 before
        // the cast below rounds to the nearest frame, so the 10 s case is not shortened by a
        // division that comes out just under a whole number.
        ads.SetPauseTime();
        // The frame clock runs on while the application is away.
        Frames(static_cast<int>(c.away / kFrame + 0.5));
        ads.ShowPauseInterstitial();
        Frames(2);
        EXPECT_EQ(Screen().GetCurrent() != nullptr, c.shown);
        // Whatever happened, the next return may show one again.
        EXPECT_TRUE(ads.m_donShowPauseAds);
    }
}

// Hears the application's pause broadcast and keeps what it heard.
class PauseProbe : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    // One entry per broadcast, so comparing the whole vector also rules out repeated pauses and
    // resumes.
    std::vector<bool> heard;
};

// A full-screen advertisement pauses the application as it does on a phone: the components hear
// the pause when it opens and the resume when it closes, and scaled time stands still between,
// while the advertisement's own countdown (unscaled) runs on.
TEST_F(AdManagerTest, AFullScreenAdvertisementPausesTheApplicationUntilItCloses)
{
    struct Case {
        const char* name;
        bool rewarded;
        bool backgroundMeanwhile; // the window is minimised and restored while it is up
    };
    const Case cases[] = {
        {"interstitial", false, false},
        {"rewarded", true, false},
        {"rewarded, window minimised meanwhile", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        AdManager& ads = StartManager(config);
        PauseProbe* probe = Engine::SceneObject::Create("Probe")->AddComponent<PauseProbe>();
        if (c.rewarded)
            ads.ShowReward(REWARD_AD_TYPE::NORMAL);
        else
            ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL);
        Frames(2);
        ASSERT_NE(Screen().GetCurrent(), nullptr);
        EXPECT_TRUE(Engine::Application::IsPaused());
        EXPECT_EQ(probe->heard, std::vector<bool>{true});
        const float scaled = Engine::Time::GetTime();
        const float unscaled = Engine::Time::UnscaledTime();
        // A second reason to pause on top of the advertisement. Taking it away again must not
        // resume the game, since the advertisement still holds its own pause.
        if (c.backgroundMeanwhile)
            Engine::Application::SetPaused(true);
        WatchToTheEnd(c.rewarded ? config.rewardSeconds : config.interstitialSeconds);
        if (c.backgroundMeanwhile)
            Engine::Application::SetPaused(false);
        EXPECT_TRUE(Engine::Application::IsPaused()) << "still behind the advertisement";
        // Exact equality is intended: scaled time must not advance by even one frame step while
        // the overlay is up.
        EXPECT_EQ(Engine::Time::GetTime(), scaled);
        EXPECT_GT(Engine::Time::UnscaledTime(), unscaled + 2.f);
        EXPECT_TRUE(Screen().IsCloseEnabled());
        CloseOverlay();
        EXPECT_FALSE(Engine::Application::IsPaused());
        // The minimised case expects the same two entries: components hear the first pause and the
        // final resume, not the changes in between.
        EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
        EXPECT_GT(Engine::Time::GetTime(), scaled);
    }
}

TEST_F(AdManagerTest, NoPauseInterstitialWithoutALoadedOne)
{
    Config config;
    config.fillRate = 0.0;
    AdManager& ads = StartManager(config);
    ads.SetPauseTime();
    Frames(120);
    ads.ShowPauseInterstitial();
    Frames(2);
    EXPECT_EQ(Screen().GetCurrent(), nullptr);
    EXPECT_TRUE(ads.m_donShowPauseAds);
}

TEST_F(AdManagerTest, TheBannerAppliesTheLastWishOnceLoaded)
{
    Config config;
    config.loadDelay = 2.0;
    Start(config);
    Engine::Log::Capture log;
    AdManager& ads = AdManager::Instance();
    ads.Init();
    // The wish is made before the network has reported its initialisation, so there is no banner
    // to show yet. It has to be remembered through both waits: 0.5 s until the report, then the
    // 2.0 s load.
    ads.ShowBanner(BANNER_TYPE::NORMAL);
    Advance(0.5);
    Frames(1);
    EXPECT_FALSE(log.Contains("SetBanner = "));
    EXPECT_FALSE(Screen().m_objBanner->IsActiveSelf());
    Advance(2.0);
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SetBanner = True"));
    EXPECT_TRUE(Screen().m_objBanner->IsActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AdNetwork Banner NORMAL Load Success"));
    ads.HideBanner(BANNER_TYPE::NORMAL);
    Frames(1);
    EXPECT_TRUE(log.Contains("SetBanner = False"));
    EXPECT_FALSE(Screen().m_objBanner->IsActiveSelf());
}

TEST_F(AdManagerTest, ABannerThatFailedStaysEmpty)
{
    Config config;
    config.fillRate = 0.0;
    // Created before the manager starts, because the load failure checked below is logged during
    // the start.
    Engine::Log::Capture log;
    AdManager& ads = StartManager(config);
    ads.ShowBanner(BANNER_TYPE::NORMAL);
    Frames(50);
    Advance(60.0);
    Frames(2);
    EXPECT_FALSE(Screen().m_objBanner->IsActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AdNetwork Banner NORMAL Load Fail : No fill. (3)"));
}

TEST_F(AdManagerTest, TestAdsSelectsTheNetworksTestUnits)
{
    struct Case {
        bool isTestAds;
        std::string interstitialUnit;
        std::string title;
    };
    // The test switch replaces the configured unit and also changes the title, so a wrong choice
    // shows up in both checks.
    for (const Case& c : {Case{true, "local-test/ios/interstitial", "Testwerbung"}, Case{false, "cfg/ios/inter", "Werbung"}}) {
        SCOPED_TRACE(c.isTestAds);
        Config config;
        config.isTestAds = c.isTestAds;
        AdManager& ads = StartManager(config);
        // The ad's own words are in the game's language.
        TranslateManager::Instance().Init();
        TranslateManager::Instance().SetLanguageData(TranslateManager::LANGUAGE_TYPE::DE);
        ads.ShowInterstitial(INTERSTITIAL_TYPE::NORMAL);
        Frames(2);
        ASSERT_NE(Screen().GetCurrent(), nullptr);
        EXPECT_EQ(Screen().GetCurrent()->GetUnitId(), c.interstitialUnit);
        EXPECT_EQ(Screen().m_txtTitle->GetText(), c.title);
    }
    // The translation manager is shared by the whole process; without this, later tests would find
    // German texts.
    TranslateManager::Instance().SetLanguageData(TranslateManager::LANGUAGE_TYPE::EN);
}

TEST_F(AdManagerTest, LogLinesOnlyWhenLoggingIsEnabled)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        // A new capture for each case keeps the lines logged with logging enabled out of the
        // second case. It precedes StartManager so that the OnAdLoaded lines are caught too.
        Engine::Log::Capture log;
        Config config;
        config.isEnableLog = enabled;
        AdManager& ads = StartManager(config);
        ads.ShowReward(REWARD_AD_TYPE::NORMAL, {}, {}, {});
        Frames(2);
        WatchToTheEnd(config.rewardSeconds);
        CloseOverlay();
        for (const char* line : {"AdNetwork Interstitial NORMAL OnAdLoaded", "AdNetwork Reward OnAdLoaded",
                 "AdNetwork Reward OnAdOpening", "AdNetwork Reward OnAdDidRecordImpression", "AdNetwork Reward OnUserEarnedReward",
                 "AdNetwork Reward OnAdClosed"})
            EXPECT_EQ(log.Contains(Engine::LogLevel::Info, line), enabled) << line;
        // Comparing with `enabled` tests both directions: the line must be there when logging is
        // on and absent when it is off.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "AdNetwork Reward OnPaidEvent : ESTIMATED / 20000 / USD"), enabled);
    }
}

TEST_F(AdManagerTest, DestroyingTheManagerWhileEventsAreOnTheirWayIsSafe)
{
    Config config;
    AdManager& ads = StartManager(config);
    Calls calls;
    ads.ShowReward(REWARD_AD_TYPE::NORMAL, calls.Make("open"), calls.Make("close"), calls.Make("rewarded"));
    Frames(1); // the overlay opens; its opening event is on its way
    // Takes the manager away while the opening event is still queued. Advancing the network
    // afterwards lets it go on working for a manager that no longer exists.
    world.reset();
    Advance(10.0);
    // With the world gone no frame loop empties the queue, so it is run by hand. The queued work
    // must notice that the manager is gone and call none of the callbacks.
    Ads::mainThread.RunPending();
    EXPECT_TRUE(calls.order.empty());
}

} // namespace
