/*
 * Runs the load cycle of one advertisement and carries its events to the worker thread. Load posts
 * the outcome to FinishLoad, which records it under m_stateMutex and then calls the derived
 * class's report. Posted jobs run with m_eventMutex held, which lets Destroy shut events out. A
 * job takes the event lock first and the state lock inside it.
 */
#include "services/ads/network/AdCore.h"

#include "services/ads/network/Network.h"

namespace LocalAds {

bool AdCore::IsTest() const { return TestUnits::IsTestUnit(m_unitId); }

void AdCore::Load(const AdRequest& /*request*/)
{
    Network& network = Network::Get();
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_stateMutex);
        // Marks this request as the newest. If a second Load raises the counter from 1 to 2 while
        // the first is pending, the first result arrives with generation 1 and FinishLoad drops
        // it.
        generation = ++m_loadGeneration;
        m_loaded = false;
    }
    if (!network.IsInitialized()) {
        PostEvent([self = shared_from_this(), generation] {
            self->FinishLoad(generation, false, {AdError::NOT_INITIALIZED, "The network is not initialised."});
        });
        return;
    }
    if (m_unitId.empty()) {
        PostEvent([self = shared_from_this(), generation] {
            self->FinishLoad(generation, false, {AdError::INVALID_REQUEST, "Empty advertisement unit."});
        });
        return;
    }
    // Decided at request time, so that a seeded network gives the same answers in request order.
    const bool filled = network.RollFill();
    PostEventAfter(network.GetSettings().loadDelaySeconds, [self = shared_from_this(), generation, filled] {
        self->FinishLoad(generation, filled, {AdError::NO_FILL, "No fill."});
    });
}

void AdCore::FinishLoad(uint64_t generation, bool filled, const AdError& error)
{
    {
        std::lock_guard lock(m_stateMutex);
        if (generation != m_loadGeneration)
            return;
        m_loaded = filled;
        m_loadedAt = Network::Get().Now();
    }
    // Reported after the state lock is released, so a handler can call IsLoaded or Load on the
    // same object without a deadlock.
    if (filled)
        ReportLoaded();
    else
        ReportLoadFailed(error);
}

bool AdCore::IsLoadedLocked() const
{
    if (!m_loaded)
        return false;
    const double expire = Network::Get().GetSettings().expireSeconds;
    // With expireSeconds at 3600, an advertisement loaded at 100 counts until the clock reaches
    // 3700; 0 turns expiry off.
    return !Expires() || expire <= 0.0 || Network::Get().Now() - m_loadedAt < expire;
}

bool AdCore::IsLoaded() const
{
    std::lock_guard lock(m_stateMutex);
    return IsLoadedLocked();
}

void AdCore::PostEventAfter(double delaySeconds, std::function<void()> report)
{
    // The captured pointer keeps the core alive until the job is done, which is why a report may
    // capture a bare this.
    Network::Get().Post(delaySeconds, [self = shared_from_this(), report = std::move(report)] {
        std::lock_guard lock(self->m_eventMutex);
        if (!self->m_destroyed)
            report();
    });
}

void AdCore::Destroy()
{
    // A handler may destroy its own advertisement: its thread already holds this mutex, and a
    // recursive one lets it in again.
    std::lock_guard lock(m_eventMutex);
    m_destroyed = true;
}

bool AdCore::IsDestroyed() const
{
    std::lock_guard lock(m_eventMutex);
    return m_destroyed;
}

} // namespace LocalAds
