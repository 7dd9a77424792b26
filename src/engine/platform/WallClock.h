#pragma once
// The local wall clock the game reads for dates and day changes. Tests and the script driver's
// `clock` command can set it; from then on it runs on from the set moment.
#include <chrono>
#include <cstdint>

namespace Engine::WallClock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint NowUtc();
// The same moment in microseconds since 1970-01-01 UTC: this reaches every year a date can have
// (a set clock may be far beyond the nanosecond time points of NowUtc, which stop in 2262).
int64_t NowUtcMicroseconds();
// The device's offset from UTC in minutes at a moment (the set offset while the clock is set).
int32_t UtcOffsetMinutes(TimePoint at);
inline int32_t UtcOffsetMinutes() { return UtcOffsetMinutes(NowUtc()); }

void Set(TimePoint utc, int32_t utcOffsetMinutes);
// Sets the clock to a moment in microseconds since 1970-01-01 UTC.
void SetMicroseconds(int64_t utcMicroseconds, int32_t utcOffsetMinutes);
// Back to the system clock and time zone.
void Reset();
bool IsSet();

} // namespace Engine::WallClock
