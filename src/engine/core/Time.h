#pragma once
// The frame clock: scaled game time, unscaled time and real time since start. The world advances
// it once per frame; a fixed frame time makes tests and scripted runs repeatable.
#include <cstdint>

namespace Engine::Time {

// Game time of the current frame, scaled by the time scale.
float DeltaTime();
float GetTime();
// Frame time ignoring the time scale.
float UnscaledDeltaTime();
float UnscaledTime();
// Seconds since start on the real clock (simulated from the frame time under a fixed frame time).
double RealtimeSinceStartup();
float TimeScale();
// 0 freezes scaled time and scaled waits; negative values are treated as 0.
void SetTimeScale(float scale);
int64_t FrameCount();

// Precise forms for waits that compare moments.
double GetTimePrecise();
double UnscaledTimePrecise();

} // namespace Engine::Time

namespace Engine {

class Clock {
public:
    // Starts a new frame that lasted `realSeconds` (or the fixed frame time when one is set).
    void Advance(double realSeconds);
    void SetFixedDeltaTime(double seconds) { m_fixedDelta = seconds; }
    double GetFixedDeltaTime() const { return m_fixedDelta; }
    // While the application is paused (in the background, or behind a full-screen advertisement)
    // scaled time stands still; unscaled and real time go on.
    void SetApplicationPaused(bool paused) { m_applicationPaused = paused; }
    bool IsApplicationPaused() const { return m_applicationPaused; }
    void Reset();

    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double timeScale = 1.0;
    int64_t frameCount = 0;

private:
    double m_fixedDelta = 0.0;
    bool m_applicationPaused = false;
    double m_realStart = -1.0;
};

// The clock the Time functions read (owned by the running world).
Clock& CurrentClock();

} // namespace Engine
