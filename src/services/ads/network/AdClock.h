#pragma once
// The clock the local ad network measures its delays with. In the game the network follows the
// frame clock's real time (so a run with a fixed frame time stays repeatable); tests hand it a
// manual clock and move time on by hand, or the steady clock to let it run on its own.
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
    void Set(double seconds) { m_now.store(seconds); }

private:
    std::atomic<double> m_now{0.0};
};

} // namespace LocalAds
