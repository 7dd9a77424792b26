/*
 * Advances the frame clock and exposes its values through free functions. Times add up as doubles
 * in one shared Clock and are narrowed to float on reading, except in the precise and real-time
 * getters. Readers see the same values until the next Advance.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {
namespace {

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

Clock& CurrentClock()
{
    static Clock clock;
    return clock;
}

void Clock::Advance(double realSeconds)
{
    // A negative start means not started, so real time counts from the first Advance after
    // construction or Reset.
    if (m_realStart < 0.0)
        m_realStart = SteadySeconds();
    // A fixed step wins over the measured one, and negative measurements count as 0. A step of
    // 0.02 at time scale 0.5 advances game time by 0.01.
    const double step = m_fixedDelta > 0.0 ? m_fixedDelta : (realSeconds > 0.0 ? realSeconds : 0.0);
    unscaledDeltaTime = step;
    deltaTime = m_applicationPaused ? 0.0 : step * timeScale;
    unscaledTime += step;
    time += deltaTime;
    realtime = m_fixedDelta > 0.0 ? unscaledTime : SteadySeconds() - m_realStart;
    ++frameCount;
}

void Clock::Reset()
{
    // Settings survive the reset, but the time scale returns to 1.
    const double fixed = m_fixedDelta;
    const bool paused = m_applicationPaused;
    *this = Clock{};
    m_fixedDelta = fixed;
    m_applicationPaused = paused;
}

} // namespace Engine

namespace Engine::Time {

float DeltaTime() { return static_cast<float>(CurrentClock().deltaTime); }
float GetTime() { return static_cast<float>(CurrentClock().time); }
float UnscaledDeltaTime() { return static_cast<float>(CurrentClock().unscaledDeltaTime); }
float UnscaledTime() { return static_cast<float>(CurrentClock().unscaledTime); }
double RealtimeSinceStartup() { return CurrentClock().realtime; }
float TimeScale() { return static_cast<float>(CurrentClock().timeScale); }
void SetTimeScale(float scale) { CurrentClock().timeScale = scale > 0.0f ? scale : 0.0f; }
int64_t FrameCount() { return CurrentClock().frameCount; }
double GetTimePrecise() { return CurrentClock().time; }
double UnscaledTimePrecise() { return CurrentClock().unscaledTime; }

} // namespace Engine::Time
