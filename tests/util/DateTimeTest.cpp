/*
 * Dates are written to text and read back under a device clock whose zone offset each test fixes.
 * Formatting takes the offset from that clock, and parsing converts a text with an offset into the
 * device's current local time, so the zone in force at each call matters. The remaining tests
 * cover malformed texts, the calendar fields and Now. Time is counted in ticks, ten million to the
 * second.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"
#include "util/DateTime.h"

using Util::DateTime;
namespace Date = Util::Date;

namespace {

// Sets the device clock to an instant with a fixed offset and restores it afterwards.
class DeviceZone {
public:
    // The offset is in minutes east of UTC, so zones west of it are negative.
    explicit DeviceZone(int offsetMinutes)
    {
        Engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'800'000'000), offsetMinutes);
    }
    // Reset does not bring back an earlier DeviceZone, so two of them should not be alive at once.
    // The tests below use inner scopes to end one before the next begins.
    ~DeviceZone() { Engine::WallClock::Reset(); }
};

} // namespace

TEST(DateFormat, WritesFractionAndOffsetRules)
{
    DeviceZone zone(9 * 60);
    struct Case {
        int64_t fraction;
        const char* expected;
    };
    // The fraction is in ticks of 100 ns and is written with up to seven digits, trailing zeros
    // dropped: 1'230'000 gives ".123" and 1 gives ".0000001". A fraction of 0 leaves out the point
    // as well.
    const Case cases[] = {
        {0, "2026-03-05T07:08:09+09:00"},
        {5'000'000, "2026-03-05T07:08:09.5+09:00"},
        {1'230'000, "2026-03-05T07:08:09.123+09:00"},
        {1, "2026-03-05T07:08:09.0000001+09:00"},
        {9'999'999, "2026-03-05T07:08:09.9999999+09:00"},
        {100, "2026-03-05T07:08:09.00001+09:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::Format(DateTime::FromLocal(2026, 3, 5, 7, 8, 9, c.fraction)), c.expected) << c.fraction;
}

TEST(DateFormat, OffsetSignsAndMinimum)
{
    struct Case {
        int offset;
        const char* expected;
    };
    // The sign stands for the whole offset, so -210 minutes is "-03:30", not -4 hours plus 30
    // minutes.
    const Case cases[] = {
        {0, "2025-12-31T23:59:59+00:00"},
        {-5 * 60, "2025-12-31T23:59:59-05:00"},
        {5 * 60 + 30, "2025-12-31T23:59:59+05:30"},
        {-(3 * 60 + 30), "2025-12-31T23:59:59-03:30"},
    };
    for (const auto& c : cases) {
        DeviceZone zone(c.offset);
        EXPECT_EQ(Date::Format(DateTime::FromLocal(2025, 12, 31, 23, 59, 59)), c.expected);
    }
    DeviceZone zone(9 * 60);
    // The minimum value is written without an offset even though the device is at +09:00.
    EXPECT_EQ(Date::Format(DateTime::MinValue()), "0001-01-01T00:00:00");
}

TEST(DateParse, RoundTripsInTheSameZone)
{
    DeviceZone zone(-7 * 60);
    // The values reach for the edges: a leap day with a single tick, the last tick of a year, the
    // last supported year and the minimum, which carries no offset.
    const DateTime values[] = {
        DateTime::FromLocal(2026, 1, 1),
        DateTime::FromLocal(2024, 2, 29, 12, 0, 0, 1),
        DateTime::FromLocal(1999, 12, 31, 23, 59, 59, 9'999'999),
        DateTime::FromLocal(9999, 12, 31, 0, 0, 0),
        DateTime::MinValue(),
    };
    for (const auto& value : values) {
        const auto text = Date::Format(value);
        const auto back = Date::Parse(text);
        // The result is optional, so it is asserted before being dereferenced.
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, value) << text;
        EXPECT_EQ(Date::Format(*back), text);
    }
}

TEST(DateParse, WrittenInOneZoneReadInAnotherKeepsTheInstant)
{
    std::string text;
    Engine::WallClock::TimePoint instant;
    {
        DeviceZone seoul(9 * 60);
        const DateTime midnight = DateTime::FromLocal(2026, 6, 1);
        text = Date::Format(midnight);
        // The instant is taken while the +09:00 zone is still in force, because a local time
        // depends on the device offset to become an instant.
        instant = midnight.ToInstant();
    }
    EXPECT_EQ(text, "2026-06-01T00:00:00+09:00");
    DeviceZone berlin(2 * 60);
    const auto read = Date::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, DateTime::KIND::LOCAL);
    // Midnight at +09:00 is 15:00 UTC on the day before, which is 17:00 at +02:00. The clock
    // reading changes while the instant stays the same.
    EXPECT_EQ(*read, DateTime::FromLocal(2026, 5, 31, 17, 0, 0));
    EXPECT_EQ(read->ToInstant(), instant);
    EXPECT_EQ(Date::Format(*read), "2026-05-31T17:00:00+02:00");
}

TEST(DateParse, AcceptsZuluAndNoOffset)
{
    DeviceZone zone(60);
    const auto zulu = Date::Parse("2026-01-01T00:00:00Z");
    ASSERT_TRUE(zulu);
    // "Z" means offset zero, so at +01:00 the local reading is one hour later.
    EXPECT_EQ(*zulu, DateTime::FromLocal(2026, 1, 1, 1, 0, 0));
    const auto plain = Date::Parse("2026-01-01T00:00:00.25");
    ASSERT_TRUE(plain);
    // Without an offset there is nothing to convert from, so the fields are kept as written and
    // the kind stays UNSPECIFIED.
    EXPECT_EQ(plain->kind, DateTime::KIND::UNSPECIFIED);
    EXPECT_EQ(plain->ticks % DateTime::TicksPerSecond, 2'500'000);
}

TEST(DateParse, RefusesMalformedTexts)
{
    DeviceZone zone(0);
    // Besides bad shapes, the list holds values that are well formed but out of range: 29 February
    // in a common year, an eighth fraction digit and an offset of 15 hours. Two texts leave the
    // supported range once their offset is applied: year 1 at +09:00 falls before the minimum, and
    // the last second of 9999 at -01:00 falls after the maximum. The final text starts with a
    // full-width digit.
    const char* bad[] = {
        "", "2026-01-01", "2026-01-01T00:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
        "2026-01-32T00:00:00", "2026-01-01T24:00:00", "2026-01-01T00:60:00", "2026-01-01T00:00:60",
        "0000-01-01T00:00:00", "2026-01-01T00:00:00.", "2026-01-01T00:00:00.12345678",
        "2026-01-01T00:00:00+9:00", "2026-01-01T00:00:00+15:00", "2026-01-01T00:00:00+09:00x",
        "2026-01-01 00:00:00", "2026-01-01T00:00:00+0900", "0001-01-01T00:00:00+09:00",
        "9999-12-31T23:59:59-01:00", "２026-01-01T00:00:00",
    };
    for (const char* text : bad)
        EXPECT_FALSE(Date::Parse(text)) << text;
}

TEST(DateTimeFields, CalendarPartsAndMidnight)
{
    const DateTime t = DateTime::FromLocal(2028, 2, 29, 13, 45, 30, 42);
    EXPECT_EQ(t.Year(), 2028);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    // Date drops the time of day along with the 42 extra ticks.
    EXPECT_EQ(t.Date(), DateTime::FromLocal(2028, 2, 29));
    // In a leap year 1 March is exactly one day after 29 February.
    EXPECT_EQ(DateTime::FromLocal(2028, 3, 1) - t.Date(), DateTime::TicksPerDay);
}

TEST(DateTimeNow, FollowsTheSetWallClock)
{
    // 2027-01-14T10:00:00Z shown at +03:00.
    Engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'799'920'800), 180);
    const DateTime now = DateTime::Now();
    // The clock is released before the checks, which compare stored ticks and no longer depend on
    // it.
    Engine::WallClock::Reset();
    const DateTime expected = DateTime::FromLocal(2027, 1, 14, 13, 0, 0);
    EXPECT_EQ(now.kind, DateTime::KIND::LOCAL);
    // The range of one second leaves room for time passing between setting the clock and reading
    // it.
    EXPECT_GE(now.ticks - expected.ticks, 0);
    EXPECT_LT(now.ticks - expected.ticks, DateTime::TicksPerSecond);
}
