#pragma once
// The local ad network: the advertising SDK of this game on desktop. It serves banner,
// interstitial and rewarded advertisements after a configurable delay with a configurable fill
// rate, reports every event from its worker thread, and draws its advertisements through
// AdScreen (a full-screen overlay, a banner strip at the bottom).
//
// Use from the game's thread: Configure, Initialize, then create BannerView, InterstitialAd and
// RewardedAd objects. Their events arrive on the worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/worker/ServiceClock.h"
#include "services/ads/network/AdObjects.h"
#include "services/worker/ClockedWorker.h"
#include "services/ads/network/NetworkSettings.h"

namespace LocalAds {

class BannerCore;
class FullScreenAdCore;

// The network's published test units: they serve test advertisements, marked as such on screen.
namespace TestUnits {
std::string_view Banner(bool android);
std::string_view Interstitial(bool android);
std::string_view Rewarded(bool android);
bool IsTestUnit(std::string_view unitId);
} // namespace TestUnits

// A banner the screen should draw now.
struct BannerDisplay {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::BOTTOM;
    bool isTest = false;
};

class Network {
public:
    static Network& Get();

    // Starts over: stops the worker (pending jobs are dropped), forgets every advertisement and the
    // initialisation, and runs on `clock` (null: on the frames' time, as at start) with random
    // numbers from `seed`.
    void Reset(const NetworkSettings& settings, std::shared_ptr<Services::Clock> clock, uint64_t seed);
    // Stops the worker for good (application quit); Reset starts it again.
    void Shutdown();
    // The game's thread, every frame: the frame clock's real time, which the network follows
    // unless Reset gave it a clock of its own. With `waitForDue` the call returns only once the
    // worker has reported everything due by then, so that runs on a fixed frame time repeat
    // whatever the machine's load.
    void FollowFrameTime(double realtimeSeconds, bool waitForDue = false);

    void Configure(const NetworkSettings& settings);
    // Restarts the network's random numbers (fill and show decisions) from `seed`.
    void Seed(uint64_t seed);
    NetworkSettings GetSettings() const;
    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;
    // Accepted for the mobile platforms' sake: here the overlay always pauses the application while
    // a full-screen advertisement is up, as an Android advertisement's own activity does.
    void SetiOSAppPauseOnBackground(bool pause);
    // Reports completion from the worker thread. Loads before completion fail (NOT_INITIALIZED).
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const;

    // The worker, for tests: its thread, and waiting until it has nothing due.
    std::thread::id GetWorkerThreadId() const;
    void WaitIdle();

    // --- for the advertisement objects ---
    void Post(double delaySeconds, std::function<void()> job);
    double Now() const;
    bool RollFill();
    bool RollShowFail();
    void RegisterBanner(const std::shared_ptr<BannerCore>& banner);
    void QueuePresentation(const std::shared_ptr<FullScreenAdCore>& ad);

    // --- for AdScreen (the game's thread) ---
    std::optional<BannerDisplay> GetVisibleBanner() const;
    // The next full-screen advertisement to put on screen, if any.
    std::shared_ptr<FullScreenAdCore> TakePresentation();

private:
    Network();

    mutable std::mutex m_mutex;
    NetworkSettings m_settings;
    RequestConfiguration m_requestConfiguration;
    Services::ClockedWorker m_worker;
    std::mt19937_64 m_random;
    bool m_initialized = false;
    uint64_t m_epoch = 0; // counts Resets: an initialisation of an earlier run reports nothing
    std::vector<std::weak_ptr<BannerCore>> m_banners;
    std::vector<std::weak_ptr<FullScreenAdCore>> m_presentations;
};

} // namespace LocalAds
