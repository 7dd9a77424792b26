#pragma once
// What every advertisement object of the local ad network shares: its unit, loading with the
// network's delay and fill rate, and reporting events from the worker thread. The object the game
// holds owns a core; the worker's pending jobs keep the core alive, and Destroy makes sure no
// event is delivered once it returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/network/AdObjects.h"

namespace LocalAds {

class AdCore : public std::enable_shared_from_this<AdCore> {
public:
    explicit AdCore(std::string unitId) : m_unitId(std::move(unitId)) {}
    virtual ~AdCore() = default;
    AdCore(const AdCore&) = delete;
    AdCore& operator=(const AdCore&) = delete;

    const std::string& GetUnitId() const { return m_unitId; }
    bool IsTest() const;

    // Any thread. A newer load replaces one still running (the older result is dropped) and
    // drops a loaded advertisement.
    void Load(const AdRequest& request);
    // Loaded, not shown since, and not expired.
    bool IsLoaded() const;
    // Waits for an event being delivered, then delivers no more.
    void Destroy();
    bool IsDestroyed() const;

protected:
    // Whether a loaded advertisement stops counting as loaded after the network's expiry time.
    virtual bool Expires() const { return true; }
    virtual void ReportLoaded() = 0;
    virtual void ReportLoadFailed(const AdError& error) = 0;

    // Runs `report` on the worker (at once), unless the object is destroyed by then.
    template <class Fn>
    void PostEvent(Fn report)
    {
        PostEventAfter(0.0, std::function<void()>(std::move(report)));
    }
    void PostEventAfter(double delaySeconds, std::function<void()> report);
    // Marks the loaded advertisement as used (under the state lock held by the caller).
    void ConsumeLoaded() { m_loaded = false; }
    bool IsLoadedLocked() const;

    mutable std::mutex m_stateMutex;

private:
    void FinishLoad(uint64_t generation, bool filled, const AdError& error);

    const std::string m_unitId;
    uint64_t m_loadGeneration = 0;
    bool m_loaded = false;
    double m_loadedAt = 0.0;
    // Held while an event is delivered; Destroy takes it to wait for one in flight.
    mutable std::recursive_mutex m_eventMutex;
    bool m_destroyed = false;
};

} // namespace LocalAds
