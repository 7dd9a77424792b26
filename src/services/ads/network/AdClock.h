#pragma once
// The clock the local ad network measures its delays with. The network runs on the steady clock;
// tests hand it a manual clock and move time on by hand.
#include <atomic>
#include <chrono>

namespace LocalAds {

class AdClock {
public:
    virtual ~AdClock() = default;
    // Seconds since some fixed moment.
    virtual double Now() const = 0;
};

class SteadyAdClock : public AdClock {
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Time that only moves when told to. Safe to read from the network's worker thread.
class ManualAdClock : public AdClock {
public:
    double Now() const override { return m_now.load(); }
    void Advance(double seconds) { m_now.store(m_now.load() + seconds); }

private:
    std::atomic<double> m_now{0.0};
};

} // namespace LocalAds
