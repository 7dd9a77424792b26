// The local ad network on its own: events from the worker thread, load delay and fill rate on a
// manual clock with a seeded random, and what a show may and may not report.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/network/BannerView.h"
#include "services/ads/network/FullScreenAd.h"
#include "services/ads/network/Network.h"

using namespace LocalAds;

namespace {

// What one advertisement reported, and from which threads.
struct Recorder {
    // Handlers add from the worker thread while the test thread reads, so the methods lock. Tests
    // that read threads or errors directly do so after Advance has waited for the worker.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Grows with failures alone, so its indexes do not line up with those of events.
    std::vector<AdError> errors;

    // The error is copied before the handler returns, so the pointer need only be valid during the
    // call.
    void Add(std::string event, const AdError* error = nullptr)
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
        if (error)
            errors.push_back(*error);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard lock(mutex);
        return events;
    }
    int Count(const std::string& name)
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

// The handlers keep a reference to the recorder, so no event may still be on its way when it is
// destroyed. Rewards are not recorded here: tests that need them subscribe to OnUserEarnedReward
// themselves.
void Watch(FullScreenAd& ad, Recorder& r)
{
    ad.OnAdLoaded().Add([&r] { r.Add("loaded"); });
    ad.OnAdFailedToLoad().Add([&r](const AdError& e) { r.Add("failedToLoad", &e); });
    ad.OnAdFailedToShow().Add([&r](const AdError& e) { r.Add("failedToShow", &e); });
    ad.OnAdOpening().Add([&r] { r.Add("opening"); });
    ad.OnAdClosed().Add([&r] { r.Add("closed"); });
}

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Restart({}); }
    void TearDown() override { Network::Get().Shutdown(); }

    // Gives a fresh network that is already initialised. The caller's initDelaySeconds is
    // overwritten with 0.5 so that the one Advance below always completes the start-up; the other
    // settings pass through unchanged.
    void Restart(NetworkSettings settings, uint64_t seed = 11)
    {
        settings.initDelaySeconds = 0.5;
        clock = std::make_shared<Services::ManualClock>();
        Network::Get().Reset(settings, clock, seed);
        Network::Get().Initialize({});
        Advance(0.5);
        ASSERT_TRUE(Network::Get().IsInitialized());
    }
    // Waiting after the clock moves is what makes the checks that follow deterministic.
    // Advance(0.0) moves no time but still lets the worker deliver what is already due.
    void Advance(double seconds)
    {
        clock->Advance(seconds);
        Network::Get().WaitIdle();
    }

    // Shared with the network, so moving it here moves the network's time. A test that calls Reset
    // itself must replace this member too, or Advance would move a clock the network no longer
    // uses.
    std::shared_ptr<Services::ManualClock> clock;
};

TEST_F(NetworkTest, InitialisationIsReportedFromTheWorkerAfterItsDelay)
{
    clock = std::make_shared<Services::ManualClock>();
    NetworkSettings settings;
    settings.initDelaySeconds = 2.0;
    // SetUp has already initialised the network, so it is reset here to start again uninitialised
    // with a 2 second delay.
    Network::Get().Reset(settings, clock, 1);
    std::atomic<bool> done{false};
    // A plain variable is enough: it is written before done is set and read after done was seen
    // true, and the atomic orders the two.
    std::thread::id reportedOn;
    Network::Get().Initialize([&] {
        reportedOn = std::this_thread::get_id();
        done = true;
    });
    // 1.9 of the 2 seconds must report nothing; the further 0.1 reaches the delay exactly.
    Advance(1.9);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Network::Get().IsInitialized());
    Advance(0.1);
    ASSERT_TRUE(done);
    EXPECT_NE(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(reportedOn, Network::Get().GetWorkerThreadId());
}

TEST_F(NetworkTest, LoadBeforeInitialisationFails)
{
    clock = std::make_shared<Services::ManualClock>();
    // Reset without Initialize leaves the network uninitialised, undoing what SetUp did.
    Network::Get().Reset({}, clock, 1);
    InterstitialAd ad("unit");
    Recorder r;
    Watch(ad, r);
    ad.LoadAd({});
    // The refusal is due at once, so no load delay has to pass.
    Advance(0.0);
    ASSERT_EQ(r.Events(), std::vector<std::string>{"failedToLoad"});
    EXPECT_EQ(r.errors[0].code, AdError::NOT_INITIALIZED);
}

TEST_F(NetworkTest, EveryEventArrivesOnTheWorkerThread)
{
    InterstitialAd ad("unit");
    Recorder r;
    Watch(ad, r);
    ad.LoadAd({});
    // The fixture was started with default settings, so these 2 seconds have to cover the default
    // load delay.
    Advance(2.0);
    ad.Show();
    // The test plays the screen's part: it takes the waiting advertisement and reports each stage
    // by hand. These calls are made on the test's thread, yet their events must come from the
    // worker.
    auto presented = Network::Get().TakePresentation();
    ASSERT_NE(presented, nullptr);
    presented->OnPresented();
    // Finishing the countdown adds no event of its own for an interstitial, which is why three
    // events are expected below.
    presented->OnCountdownFinished();
    presented->OnDismissed();
    Advance(0.0);
    ASSERT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (const auto& id : r.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, Network::Get().GetWorkerThreadId());
    }
}

// Load delay: nothing before it has passed, the result exactly when it has.
TEST_F(NetworkTest, LoadResultComesAfterTheConfiguredDelay)
{
    struct Case {
        double delay;
    };
    for (const Case c : {Case{0.0}, Case{1.5}, Case{30.0}}) {
        SCOPED_TRACE(c.delay);
        NetworkSettings settings;
        settings.loadDelaySeconds = c.delay;
        settings.fillRate = 1.0;
        Restart(settings);
        RewardedAd ad("unit");
        Recorder r;
        Watch(ad, r);
        ad.LoadAd({});
        if (c.delay > 0.0) {
            // For a delay of 1.5 this stops at 1.485 seconds, just short of the result. A delay of
            // 0 has no time before it to check.
            Advance(c.delay * 0.99);
            EXPECT_TRUE(r.Events().empty());
            EXPECT_FALSE(ad.IsLoaded());
        }
        // Covers the rest, 0.015 seconds for a delay of 1.5. The extra nanosecond keeps rounding
        // of the two parts from ending just below the delay.
        Advance(c.delay * 0.01 + 1e-9);
        EXPECT_EQ(r.Events(), std::vector<std::string>{"loaded"});
        EXPECT_TRUE(ad.IsLoaded());
    }
}

// Fill rate: how many of many loads get an advertisement, with a seeded random.
TEST_F(NetworkTest, FillRateDecidesHowManyLoadsSucceed)
{
    struct Case {
        double fillRate;
        int minFilled;
        int maxFilled;
    };
    constexpr int kLoads = 400;
    // Rates 0 and 1 must be exact. At 0.25 the mean of 400 loads is 100 with a standard deviation
    // of about 8.7, so 70 to 130 allows roughly 3.5 deviations either way; 0.75 mirrors this
    // around 300.
    for (const Case c : {Case{0.0, 0, 0}, Case{1.0, kLoads, kLoads}, Case{0.25, 70, 130}, Case{0.75, 270, 330}}) {
        SCOPED_TRACE(c.fillRate);
        NetworkSettings settings;
        settings.loadDelaySeconds = 1.0;
        settings.fillRate = c.fillRate;
        Restart(settings);
        Recorder r;
        // The advertisements must outlive the loop, because one that is destroyed while loading
        // never reports its result.
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < kLoads; ++i) {
            ads.push_back(std::make_unique<InterstitialAd>("unit"));
            Watch(*ads.back(), r);
            ads.back()->LoadAd({});
        }
        // The clock stood still while the loads were started, so all 400 fall due together.
        Advance(1.0);
        const int filled = r.Count("loaded");
        EXPECT_GE(filled, c.minFilled);
        EXPECT_LE(filled, c.maxFilled);
        // No load may be lost or reported twice, whatever the rate.
        EXPECT_EQ(filled + r.Count("failedToLoad"), kLoads);
        for (const AdError& e : r.errors)
            EXPECT_EQ(e.code, AdError::NO_FILL);
    }
}

TEST_F(NetworkTest, TheSameSeedGivesTheSameFills)
{
    auto run = [this](uint64_t seed) {
        NetworkSettings settings;
        settings.fillRate = 0.5;
        settings.loadDelaySeconds = 0.0;
        // Restarting with the seed sets the random sequence back to its start, so each run draws
        // from the same point.
        Restart(settings, seed);
        std::string pattern;
        for (int i = 0; i < 64; ++i) {
            BannerView banner("unit", AdSize::Banner(), AdPosition::BOTTOM);
            banner.LoadAd({});
            Advance(0.0);
            // Read before the banner goes out of scope at the end of this pass; each load adds one
            // digit to the pattern.
            pattern += banner.IsLoaded() ? '1' : '0';
        }
        return pattern;
    };
    const std::string first = run(42);
    EXPECT_EQ(first, run(42));
    // With 64 even draws, two unrelated sequences would agree by chance about once in 2^64.
    EXPECT_NE(first, run(43));
}

TEST_F(NetworkTest, ANewerLoadReplacesOneStillRunning)
{
    NetworkSettings settings;
    settings.loadDelaySeconds = 2.0;
    Restart(settings);
    InterstitialAd ad("unit");
    Recorder r;
    Watch(ad, r);
    ad.LoadAd({});
    Advance(1.0);
    // Begun at 1 second, this load is due at 3, while the first was due at 2. The gap lets the
    // test tell which of them reported.
    ad.LoadAd({});
    Advance(1.0); // the first load's moment: dropped
    EXPECT_TRUE(r.Events().empty());
    Advance(1.0);
    EXPECT_EQ(r.Events(), std::vector<std::string>{"loaded"});
}

TEST_F(NetworkTest, AnEmptyUnitFailsToLoad)
{
    InterstitialAd ad("");
    Recorder r;
    Watch(ad, r);
    ad.LoadAd({});
    // An empty unit is refused without waiting for the load delay.
    Advance(0.0);
    ASSERT_EQ(r.Events(), std::vector<std::string>{"failedToLoad"});
    EXPECT_EQ(r.errors[0].code, AdError::INVALID_REQUEST);
}

// A show that cannot happen reports one failed-to-show event and nothing else.
TEST_F(NetworkTest, ShowFailures)
{
    struct Case {
        const char* name;
        double showFailRate;
        double expire;
        bool load;
        double waitAfterLoad;
        AdError::Code expected;
    };
    // The expired case waits exactly its 60 seconds after loading, so an age equal to the limit
    // already counts as expired. The refusal case loads normally and fails only at the show.
    const Case cases[] = {
        {"not loaded", 0.0, 0.0, false, 0.0, AdError::AD_NOT_READY},
        {"expired", 0.0, 60.0, true, 60.0, AdError::AD_NOT_READY},
        {"network refuses", 1.0, 0.0, true, 0.0, AdError::INTERNAL_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSettings settings;
        settings.loadDelaySeconds = 1.0;
        settings.showFailRate = c.showFailRate;
        settings.expireSeconds = c.expire;
        Restart(settings);
        RewardedAd ad("unit");
        Recorder r;
        Watch(ad, r);
        if (c.load) {
            ad.LoadAd({});
            Advance(1.0);
            Advance(c.waitAfterLoad);
        }
        ad.Show();
        Advance(0.0);
        // A failed show must leave nothing for the screen to take.
        EXPECT_EQ(Network::Get().TakePresentation(), nullptr);
        ASSERT_EQ(r.Count("failedToShow"), 1);
        EXPECT_EQ(r.errors.back().code, c.expected);
        EXPECT_EQ(r.Count("opening") + r.Count("closed"), 0);
        // A failed attempt uses the advertisement up.
        EXPECT_FALSE(ad.IsLoaded());
    }
}

TEST_F(NetworkTest, ShowingTwiceReportsAlreadyShowingAndOneClose)
{
    RewardedAd ad("unit");
    Recorder r;
    Watch(ad, r);
    std::atomic<int> rewards{0};
    ad.OnUserEarnedReward().Add([&](const Reward&) { ++rewards; });
    ad.LoadAd({});
    Advance(2.0);
    ad.Show();
    // The advertisement counts as showing from the first Show, before any screen has taken it.
    // This second call therefore fails and must not queue a second presentation.
    ad.Show();
    auto presented = Network::Get().TakePresentation();
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(Network::Get().TakePresentation(), nullptr);
    presented->OnPresented();
    // Each stage is reported twice, and the repeat must be ignored: one opening, one reward and
    // one close remain.
    presented->OnPresented();
    presented->OnCountdownFinished();
    presented->OnCountdownFinished();
    presented->OnDismissed();
    presented->OnDismissed();
    Advance(0.0);
    EXPECT_EQ(r.Count("failedToShow"), 1);
    EXPECT_EQ(r.errors.back().code, AdError::AD_ALREADY_SHOWING);
    EXPECT_EQ(r.Count("opening"), 1);
    EXPECT_EQ(r.Count("closed"), 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(NetworkTest, NoRewardWithoutTheCountdownAndNoneForAnInterstitial)
{
    RewardedAd rewarded("unit");
    InterstitialAd interstitial("unit");
    std::atomic<int> rewards{0};
    rewarded.OnUserEarnedReward().Add([&](const Reward&) { ++rewards; });
    rewarded.LoadAd({});
    interstitial.LoadAd({});
    Advance(2.0);
    rewarded.Show();
    auto ad = Network::Get().TakePresentation();
    ad->OnPresented();
    // Dismissed before the countdown has ended, so the reward is not earned.
    ad->OnDismissed();
    ad->OnCountdownFinished(); // after the close: too late
    // The interstitial goes through the full sequence, countdown included, to show that finishing
    // it earns nothing for this kind. It can be shown because the rewarded advertisement has been
    // closed.
    interstitial.Show();
    ad = Network::Get().TakePresentation();
    ad->OnPresented();
    ad->OnCountdownFinished();
    ad->OnDismissed();
    Advance(0.0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(NetworkTest, NoEventAfterDestroy)
{
    NetworkSettings settings;
    settings.loadDelaySeconds = 1.0;
    Restart(settings);
    // Declared outside the block so that it outlives the advertisement and could still record a
    // late event.
    Recorder r;
    {
        InterstitialAd ad("unit");
        Watch(ad, r);
        ad.LoadAd({});
        // Destroy drops the load that is running, so its due time one second later passes
        // silently.
        ad.Destroy();
        Advance(1.0);
        EXPECT_TRUE(r.Events().empty());
        // A second load is left pending so that the destructor, rather than Destroy, has to cancel
        // it.
        ad.LoadAd({});
    } // the object goes while its load is pending
    Advance(1.0);
    EXPECT_TRUE(r.Events().empty());
}

TEST_F(NetworkTest, TheNewestLoadedVisibleBannerIsDrawn)
{
    NetworkSettings settings;
    settings.loadDelaySeconds = 1.0;
    Restart(settings);
    // A test unit's identifier is used, which is what makes isTest true below.
    BannerView banner(std::string(TestUnits::Banner(false)), AdSize::Banner(), AdPosition::BOTTOM);
    EXPECT_FALSE(Network::Get().GetVisibleBanner());
    banner.LoadAd({});
    Advance(1.0);
    auto shown = Network::Get().GetVisibleBanner();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isTest);
    EXPECT_EQ(shown->size.width, 320);
    EXPECT_EQ(shown->size.height, 50);
    EXPECT_EQ(shown->position, AdPosition::BOTTOM);
    banner.Hide();
    EXPECT_FALSE(Network::Get().GetVisibleBanner());
    // Showing the banner again first means the last check depends on Destroy and not on the
    // earlier Hide.
    banner.Show();
    banner.Destroy();
    EXPECT_FALSE(Network::Get().GetVisibleBanner());
}

// On the frames' time with waiting asked for (a fixed frame time), a frame returns only once the
// worker has reported everything due by then, however slow the worker is.
TEST(NetworkFrameTime, WaitingFramesSeeEverythingDueByThen)
{
    // No clock is passed, as time comes from the FollowFrameTime calls. This test does not use the
    // fixture, so it resets the network and shuts it down itself.
    Network::Get().Reset({}, nullptr, 1);
    std::atomic<bool> reported{false};
    Network::Get().FollowFrameTime(0.0, true);
    Network::Get().Post(1.0, [&reported] {
        // The sleep makes the worker clearly slower than the frame: a FollowFrameTime that did not
        // wait would return before reported is set.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reported = true;
    });
    Network::Get().FollowFrameTime(0.5, true);
    EXPECT_FALSE(reported); // not due yet
    Network::Get().FollowFrameTime(1.0, true);
    EXPECT_TRUE(reported);
    Network::Get().Shutdown();
}

} // namespace
