/*
 * Keeps dates as counts of 100-nanosecond ticks from 0001-01-01, with a kind beside them, and
 * turns them into calendar fields, clock instants and ISO 8601 text. A local value holds
 * wall-clock ticks: the device's UTC offset is already added, and ToInstant takes it off again.
 * The helpers at the top convert between ticks, calendar days and clock time points; the
 * factories, Format and Parse build on them.
 */
#include "util/DateTime.h"

#include <chrono>
#include <cstdio>

namespace Util {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysToUnixEpoch = 719'162;
constexpr int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;

// Gives 0 for 0001-01-01 and 719162 for 1970-01-01. The date must exist; Parse checks that before
// calling.
int64_t DaysFromCivil(int year, int month, int day)
{
    const sys_days days = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    return days.time_since_epoch().count() + DaysToUnixEpoch;
}

year_month_day CivilFromTicks(int64_t ticks)
{
    return year_month_day{sys_days{days{ticks / DateTime::TicksPerDay - DaysToUnixEpoch}}};
}

// Anything finer than 100 nanoseconds is cut off.
int64_t TicksFromInstant(Engine::WallClock::TimePoint utc)
{
    const auto since = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(utc.time_since_epoch());
    return since.count() + DaysToUnixEpoch * DateTime::TicksPerDay;
}

// The clock's time points hold nanoseconds, about 292 years either side of 1970; dates beyond are
// clamped there, which only matters for the offset looked up for them.
Engine::WallClock::TimePoint InstantFromTicks(int64_t ticks)
{
    // 100,000 days are about 274 years, inside the 292 that nanoseconds can hold, so the cast
    // below cannot overflow.
    constexpr int64_t low = (DaysToUnixEpoch - 100'000) * DateTime::TicksPerDay;
    constexpr int64_t high = (DaysToUnixEpoch + 100'000) * DateTime::TicksPerDay;
    ticks = ticks < low ? low : (ticks > high ? high : ticks);
    const duration<int64_t, std::ratio<1, 10'000'000>> since{ticks - DaysToUnixEpoch * DateTime::TicksPerDay};
    return Engine::WallClock::TimePoint{duration_cast<system_clock::duration>(since)};
}

// Reads exactly count digits, with no sign or space allowed. The position moves only on success,
// while value may already be overwritten on failure.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value)
{
    if (pos + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// Leap years are counted, so February 2024 gives 29. The month must be 1 to 12.
int DaysInMonth(int year, int month)
{
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last{std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}}.day()));
}

} // namespace

DateTime DateTime::Now()
{
    // From microseconds, so that a clock set to any year up to 9999 reads as that year.
    const int64_t utcTicks = Engine::WallClock::NowUtcMicroseconds() * 10 + DaysToUnixEpoch * TicksPerDay;
    const int64_t offset = Engine::WallClock::UtcOffsetMinutes(InstantFromTicks(utcTicks));
    return {utcTicks + offset * TicksPerMinute, KIND::LOCAL};
}

// The offset is the one in force at that instant, not today's, so summer and winter dates each get
// their own.
DateTime DateTime::FromInstant(Engine::WallClock::TimePoint utc)
{
    const int64_t offset = Engine::WallClock::UtcOffsetMinutes(utc);
    return {TicksFromInstant(utc) + offset * TicksPerMinute, KIND::LOCAL};
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks)
{
    const int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                          ((hour * 60 + minute) * 60 + second) * TicksPerSecond + fractionTicks;
    return {ticks, KIND::LOCAL};
}

// Taking off the remainder of the day leaves midnight of the same date, in the same kind.
DateTime DateTime::Date() const { return {ticks - ticks % TicksPerDay, kind}; }

int32_t DateTime::UtcOffsetMinutes() const
{
    if (kind == KIND::UTC)
        return 0;
    // Take the offset of the instant the wall clock would show, corrected once for a change of offset.
    const int32_t first = Engine::WallClock::UtcOffsetMinutes(InstantFromTicks(ticks));
    // With a steady offset of +120, a wall clock of 12:00 is first looked up as 12:00 UTC, then
    // again as 10:00 UTC, the true instant. Near a clock change the two lookups can differ, and
    // the second one counts.
    return Engine::WallClock::UtcOffsetMinutes(InstantFromTicks(ticks - first * TicksPerMinute));
}

Engine::WallClock::TimePoint DateTime::ToInstant() const
{
    return InstantFromTicks(ticks - static_cast<int64_t>(UtcOffsetMinutes()) * TicksPerMinute);
}

int DateTime::Year() const { return static_cast<int>(CivilFromTicks(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(ticks % TicksPerDay / (3600 * TicksPerSecond)); }
// The remainder within the hour is divided by a minute: 13:45:30 leaves 45:30, which gives 45.
int DateTime::Minute() const { return static_cast<int>(ticks % (3600 * TicksPerSecond) / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks % TicksPerMinute / TicksPerSecond); }

namespace Date {

std::string Format(const DateTime& value)
{
    // Clamping to the supported range keeps the year within four digits, the width Parse expects.
    const DateTime v{value.ticks < 0 ? 0 : (value.ticks > DateTime::MaxTicks ? DateTime::MaxTicks : value.ticks),
                     value.kind};
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", v.Year(), v.Month(), v.Day(),
                               v.Hour(), v.Minute(), v.Second());
    std::string text(buffer, static_cast<size_t>(length));
    int64_t fraction = v.ticks % DateTime::TicksPerSecond;
    if (fraction != 0) {
        // Trailing zeros are dropped and the width shrinks with them, so leading zeros survive:
        // 500,000 ticks become 5 with two digits, written ".05".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length = std::snprintf(buffer, sizeof buffer, ".%0*lld", digits, static_cast<long long>(fraction));
        text.append(buffer, static_cast<size_t>(length));
    }
    if (v.kind == DateTime::KIND::UTC) {
        text += 'Z';
    } else if (v.kind == DateTime::KIND::LOCAL) {
        const int32_t offset = v.UtcOffsetMinutes();
        // The sign is written apart from the digits because -30 / 60 is 0 and would lose it; -30
        // comes out as "-00:30".
        const int32_t magnitude = offset < 0 ? -offset : offset;
        length = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                               magnitude % 60);
        text.append(buffer, static_cast<size_t>(length));
    }
    return text;
}

// Accepts just the shape Format writes: date, 'T', time to the second, an optional fraction and an
// optional zone. Text without a zone stays UNSPECIFIED; text with one, 'Z' included, is converted
// to the device's local time.
std::optional<DateTime> Parse(std::string_view text)
{
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth is called with it, so the order of these tests
    // matters.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7)
                return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0)
            return std::nullopt;
        // Pads the fraction to seven digits, which makes it ticks: ".5" becomes 5,000,000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    const int64_t wall = DaysFromCivil(year, month, day) * DateTime::TicksPerDay +
                         ((hour * 60 + minute) * 60 + second) * DateTime::TicksPerSecond + fraction;
    if (pos == text.size())
        return DateTime{wall, DateTime::KIND::UNSPECIFIED};

    int64_t offsetMinutes = 0;
    if (text[pos] == 'Z') {
        ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
        const bool negative = text[pos] == '-';
        ++pos;
        int oh, om;
        if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om) || oh > 14 ||
            om > 59)
            return std::nullopt;
        offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    } else {
        return std::nullopt;
    }
    // Anything left after the zone makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    // The written offset is taken off to reach UTC: 12:00 with "+02:00" is 10:00 UTC.
    const int64_t utcTicks = wall - offsetMinutes * TicksPerMinute;
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks)
        return std::nullopt;
    const int64_t deviceOffset = Engine::WallClock::UtcOffsetMinutes(InstantFromTicks(utcTicks));
    const DateTime local{utcTicks + deviceOffset * TicksPerMinute, DateTime::KIND::LOCAL};
    // Adding the device's offset can push a date at either end of the range past it, so the range
    // is tested again.
    if (local.ticks < 0 || local.ticks > DateTime::MaxTicks)
        return std::nullopt;
    return local;
}

} // namespace Date
} // namespace Util
