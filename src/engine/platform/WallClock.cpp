/*
 * Gives the time as the system clock plus a stored shift, which is zero until the clock is set.
 * Setting, resetting and reading go through one shared state under its mutex. That mutex is not
 * recursive, so code holding the lock must not call a function here that takes it.
 */
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <mutex>

namespace Engine::WallClock {
namespace {

struct ClockState {
    std::mutex mutex;
    bool isSet = false;
    std::chrono::microseconds shift{};
    int32_t offsetMinutes = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

} // namespace

namespace {

int64_t SystemMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t NowUtcMicroseconds()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return SystemMicroseconds() + state.shift.count();
}

TimePoint NowUtc()
{
    // Clamped to what a nanosecond time point holds.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 1000 - 1;
    const int64_t micros = std::clamp(NowUtcMicroseconds(), -limit, limit);
    return TimePoint{std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds{micros})};
}

int32_t UtcOffsetMinutes(TimePoint at)
{
    {
        ClockState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.isSet)
            return state.offsetMinutes;
    }
    // The lock is released by now. localtime_r applies the zone's rules for this very moment,
    // daylight saving included; tm_gmtoff is in seconds, so 19800 gives 330.
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

void SetMicroseconds(int64_t utcMicroseconds, int32_t utcOffsetMinutes)
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.isSet = true;
    // The distance is kept, not the moment, so the clock runs on: set to 5,000,000 while the
    // system reads 2,000,000, it stores 3,000,000 and gives 6,000,000 a second later.
    state.shift = std::chrono::microseconds{utcMicroseconds - SystemMicroseconds()};
    state.offsetMinutes = utcOffsetMinutes;
}

void Set(TimePoint utc, int32_t utcOffsetMinutes)
{
    SetMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count(), utcOffsetMinutes);
}

void Reset()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.isSet = false;
    // NowUtcMicroseconds adds the shift without looking at isSet, so clearing the flag alone would
    // leave the clock moved.
    state.shift = {};
    state.offsetMinutes = 0;
}

bool IsSet()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.isSet;
}

} // namespace Engine::WallClock
