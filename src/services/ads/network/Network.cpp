/*
 * Plays the advertising service behind the banner and full-screen objects. Settings, random
 * generator, banner list and presentation queue live here under m_mutex, while m_worker supplies
 * the clock and runs delayed jobs. The cores roll their chances and post their results through
 * this class; AdScreen moves time forward and fetches what is to be drawn. The initialisation
 * callback and the questions to banner cores run with the mutex released, because they may come
 * back into the network.
 */
#include "services/ads/network/Network.h"

#include <algorithm>

#include "services/ads/network/BannerView.h"
#include "services/ads/network/FullScreenAd.h"

namespace LocalAds {

namespace TestUnits {

std::string_view Banner(bool android) { return android ? "local-test/aos/banner" : "local-test/ios/banner"; }
std::string_view Interstitial(bool android)
{
    return android ? "local-test/aos/interstitial" : "local-test/ios/interstitial";
}
std::string_view Rewarded(bool android) { return android ? "local-test/aos/rewarded" : "local-test/ios/rewarded"; }
// The shared prefix decides, so a test unit of either platform is recognised on both.
bool IsTestUnit(std::string_view unitId) { return unitId.starts_with("local-test/"); }

} // namespace TestUnits

namespace {

// Configure stores settings as they come, so the range is enforced again at each roll.
double Chance(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

Network& Network::Get()
{
    // Never destroyed: the worker is stopped by Shutdown, not by static destruction order.
    static Network* network = new Network();
    return *network;
}

// Starts from a random seed; after Seed or Reset the rolls repeat in the order they are asked for.
Network::Network() : m_random(std::random_device{}()) {}

void Network::Reset(const NetworkSettings& settings, std::shared_ptr<Services::Clock> clock, uint64_t seed)
{
    // Called without m_mutex, since a job on the worker may want that lock itself, as the one
    // posted by Initialize does.
    m_worker.Shutdown();
    {
        std::lock_guard lock(m_mutex);
        m_settings = settings;
        m_requestConfiguration = {};
        m_random.seed(seed);
        m_initialized = false;
        // Invalidates initialisations begun earlier: a job that still carries the old epoch
        // returns without setting m_initialized or calling back.
        ++m_epoch;
        m_banners.clear();
        m_presentations.clear();
    }
    // Comes last, so jobs on the new clock find the settings, seed and epoch already in place.
    m_worker.Reset(std::move(clock));
}

void Network::Shutdown() { m_worker.Shutdown(); }

void Network::FollowFrameTime(double realtimeSeconds, bool waitForDue) { m_worker.FollowFrameTime(realtimeSeconds, waitForDue); }

void Network::Configure(const NetworkSettings& settings)
{
    std::lock_guard lock(m_mutex);
    // Affects later reads only. A load already posted keeps the delay and the fill result it was
    // given at request time.
    m_settings = settings;
}

void Network::Seed(uint64_t seed)
{
    std::lock_guard lock(m_mutex);
    m_random.seed(seed);
}

NetworkSettings Network::GetSettings() const
{
    std::lock_guard lock(m_mutex);
    return m_settings;
}

void Network::SetRequestConfiguration(RequestConfiguration configuration)
{
    std::lock_guard lock(m_mutex);
    m_requestConfiguration = std::move(configuration);
}

RequestConfiguration Network::GetRequestConfiguration() const
{
    std::lock_guard lock(m_mutex);
    return m_requestConfiguration;
}

void Network::SetiOSAppPauseOnBackground(bool /*pause*/) {}

void Network::Initialize(std::function<void()> onComplete)
{
    double delay = 0.0;
    uint64_t epoch = 0;
    {
        std::lock_guard lock(m_mutex);
        // Delay and epoch are read under one lock, so both belong to the same side of a Reset.
        delay = m_settings.initDelaySeconds;
        epoch = m_epoch;
    }
    Post(delay, [this, epoch, onComplete = std::move(onComplete)] {
        {
            std::lock_guard lock(m_mutex);
            if (epoch != m_epoch)
                return;
            // Set before the callback runs, so a Load made from inside it finds the network
            // initialised.
            m_initialized = true;
        }
        if (onComplete)
            onComplete();
    });
}

bool Network::IsInitialized() const
{
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

std::thread::id Network::GetWorkerThreadId() const { return m_worker.GetThreadId(); }

void Network::WaitIdle() { m_worker.WaitIdle(); }

void Network::Post(double delaySeconds, std::function<void()> job)
{
    // After Shutdown nothing is reported any more.
    m_worker.Post(delaySeconds, std::move(job));
}

double Network::Now() const { return m_worker.Now(); }

bool Network::RollFill()
{
    std::lock_guard lock(m_mutex);
    // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does. At 0.8 a
    // draw of 0.79 fills and one of 0.8 does not.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < Chance(m_settings.fillRate);
}

bool Network::RollShowFail()
{
    std::lock_guard lock(m_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < Chance(m_settings.showFailRate);
}

void Network::RegisterBanner(const std::shared_ptr<BannerCore>& banner)
{
    std::lock_guard lock(m_mutex);
    // Entries of freed banners are dropped at each registration, which keeps the list from growing
    // as views come and go.
    std::erase_if(m_banners, [](const auto& weak) { return weak.expired(); });
    m_banners.push_back(banner);
}

void Network::QueuePresentation(const std::shared_ptr<FullScreenAdCore>& ad)
{
    std::lock_guard lock(m_mutex);
    // The queue does not keep the advertisement alive; one freed before its turn is passed over by
    // TakePresentation.
    m_presentations.push_back(ad);
}

std::optional<BannerDisplay> Network::GetVisibleBanner() const
{
    std::vector<std::weak_ptr<BannerCore>> banners;
    {
        std::lock_guard lock(m_mutex);
        // IsLoaded takes a core's state lock and then asks the network for its settings. Holding
        // m_mutex while asking would reverse that order and could deadlock, so the loop works on a
        // copy.
        banners = m_banners;
    }
    // The newest visible banner wins; the cores are asked outside the network's lock.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        // The strong reference keeps the core alive through the checks, even if its view goes away
        // meanwhile.
        const auto banner = it->lock();
        if (banner && !banner->IsDestroyed() && banner->IsVisible() && banner->IsLoaded())
            return BannerDisplay{banner->GetUnitId(), banner->GetSize(), banner->GetPosition(), banner->IsTest()};
    }
    return std::nullopt;
}

std::shared_ptr<FullScreenAdCore> Network::TakePresentation()
{
    std::lock_guard lock(m_mutex);
    // Oldest first. If a freed entry stands ahead of a live one, a single call removes both and
    // returns the second. A core that is destroyed but still referenced is returned too, and
    // AdScreen turns it away.
    while (!m_presentations.empty()) {
        auto ad = m_presentations.front().lock();
        m_presentations.erase(m_presentations.begin());
        if (ad)
            return ad;
    }
    return nullptr;
}

} // namespace LocalAds
