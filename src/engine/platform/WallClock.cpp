/*
 * Derives the time from the system clock plus a stored shift, so a set clock keeps running and an
 * unset one has a shift of zero. One mutex guards the flag, the shift and the offset, so no reader
 * sees half of a Set.
 */
#include "engine/platform/WallClock.h"

#include <ctime>
#include <mutex>

namespace Engine::WallClock {
namespace {

struct ClockState {
    std::mutex mutex;
    bool isSet = false;
    std::chrono::system_clock::duration shift{};
    int32_t offsetMinutes = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

} // namespace

TimePoint NowUtc()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return std::chrono::system_clock::now() + state.shift;
}

int32_t UtcOffsetMinutes(TimePoint at)
{
    {
        // The enclosing braces release the lock before the time zone lookup, which uses none of
        // the shared state.
        ClockState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.isSet)
            return state.offsetMinutes;
    }
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 becomes 330.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

void Set(TimePoint utc, int32_t utcOffsetMinutes)
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.isSet = true;
    // Set to 12:00 while the system says 10:00, the shift is two hours, and five minutes later
    // NowUtc gives 12:05.
    state.shift = utc - std::chrono::system_clock::now();
    state.offsetMinutes = utcOffsetMinutes;
}

void Reset()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.isSet = false;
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
