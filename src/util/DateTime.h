#pragma once
// A date-time the way the save store keeps it: 100-nanosecond ticks counted from 0001-01-01 00:00
// of the device's local wall clock, with a kind that says whether an offset belongs to it. Dates
// read from the store come back as local values denoting the same instant; the never-set date is
// the minimum value without a kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/WallClock.h"

namespace Util {

struct DateTime {
    enum class KIND : int32_t { UNSPECIFIED = 0, UTC = 1, LOCAL = 2 };

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31T23:59:59.9999999, the last representable tick.
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    int64_t ticks = 0;
    KIND kind = KIND::UNSPECIFIED;

    static DateTime MinValue() { return {}; }
    // The current local wall-clock time (Engine::WallClock).
    static DateTime Now();
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0);
    static DateTime FromInstant(Engine::WallClock::TimePoint utc);

    // Local midnight of the same day.
    DateTime Date() const;
    // The instant this local value denotes, using the device's offset at that moment.
    Engine::WallClock::TimePoint ToInstant() const;
    // Offset from UTC in minutes that the device had at this local moment.
    int32_t UtcOffsetMinutes() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    bool operator==(const DateTime& other) const = default;
};

// Differences in ticks; the kind is ignored as wall-clock arithmetic does.
inline int64_t operator-(const DateTime& a, const DateTime& b) { return a.ticks - b.ticks; }

namespace Date {

// yyyy-MM-ddTHH:mm:ss, a fraction of at most seven digits without trailing zeros (none when zero),
// then the offset as +hh:mm / -hh:mm for a local value, Z for UTC, nothing for an unspecified one.
std::string Format(const DateTime& value);
// Reads that form back (the fraction 1 to 7 digits, offset optional). A text with an offset or Z
// gives the local value of the same instant. None when the text is not such a date.
std::optional<DateTime> Parse(std::string_view text);

} // namespace Date
} // namespace Util
