#pragma once
// The clock a local service (the ad network, the game service, the analytics service) measures
// its delays with. In the game a service follows the frame clock's real time (so a run with a
// fixed frame time stays repeatable); tests hand it a manual clock and move time on by hand, or the
// steady clock to let it run on its own.
#include <atomic>
#include <chrono>

namespace Services {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed moment.
    virtual double Now() const = 0;
};

class SteadyClock : public Clock {
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Time that only moves when told to. Safe to read from a service's worker thread.
class ManualClock : public Clock {
public:
    double Now() const override { return m_now.load(); }
    void Advance(double seconds) { m_now.store(m_now.load() + seconds); }
    void Set(double seconds) { m_now.store(seconds); }

private:
    std::atomic<double> m_now{0.0};
};

} // namespace Services
