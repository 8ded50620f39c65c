/*
 * Checks the date type's strict text form, its time zone handling and its arithmetic. Texts are
 * parsed and printed back to show that nothing is lost, and a long list of near misses shows what
 * the parser turns away. Zone tests change the TZ variable through a scoped helper so that the
 * change ends with the scope. The last test replaces the clock behind Now through the engine's
 * DeviceModule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceModule.h"

namespace zelvo::engine::test {
namespace {

// Sets TZ for one test and restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        // The C library caches the zone, so it has to be told to read TZ again, here and after the
        // restore.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which the destructor restores with unsetenv; a TZ set to
    // an empty text is kept as a value.
    std::optional<std::string> previous_;
};

TEST(DateTime, RoundTripFormParsesAndPrintsBackUnchanged) {
    struct Case {
        const char* text;
        DateTime::Kind kind;
        // Signed minutes east of UTC: -05:30 is -(5 * 60 + 30) = -330, and the limit of +14:00 is
        // 840.
        int offsetMinutes;
    };
    const Case cases[] = {
        {"2026-12-23T03:40:39.1234567+00:00", DateTime::Kind::Local, 0},
        {"2024-02-29T23:59:59.9999999-05:30", DateTime::Kind::Local, -330},
        {"2026-06-01T12:00:00.0000001+14:00", DateTime::Kind::Local, 840},
        {"9999-12-31T23:59:59.9999999Z", DateTime::Kind::Utc, 0},
        {"0001-01-01T00:00:00.0000000", DateTime::Kind::Unspecified, 0},
        {"2000-02-29T00:00:00.0000000-14:00", DateTime::Kind::Local, -840},
    };
    for (const Case& c : cases) {
        DateTime t;
        ASSERT_TRUE(DateTime::TryParseRoundTrip(c.text, t)) << c.text;
        EXPECT_EQ(t.ToRoundTrip(), c.text);
        // The suffix decides the kind: a numeric offset gives Local, even +00:00, Z gives Utc, and
        // no suffix gives Unspecified.
        EXPECT_EQ(t.kind(), c.kind) << c.text;
        EXPECT_EQ(t.offsetMinutes(), c.offsetMinutes) << c.text;
    }
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-12-23T03:40:39.1234567+01:00", t));
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 23);
    // The parts are those of the written wall clock: the hour stays 3 and is not shifted by the
    // +01:00 offset.
    EXPECT_EQ(t.Hour(), 3);
    EXPECT_EQ(t.Minute(), 40);
    EXPECT_EQ(t.Second(), 39);
    // Seven digits of fraction make one tick 100 ns.
    EXPECT_EQ(t.FractionTicks(), 1234567);
    EXPECT_EQ(t.ToString(), "2026-12-23 03:40:39");
    EXPECT_EQ(DateTime::MinValue().ToRoundTrip(), "0001-01-01T00:00:00.0000000");
}

TEST(DateTime, ParsingRejectsEverythingButTheExactForm) {
    const char* bad[] = {
        "",
        "garbage",
        "2026-12-23T03:40:39",                 // no fraction
        "2026-12-23T03:40:39.123+00:00",       // three fraction digits
        "2026-12-23T03:40:39.12345678+00:00",  // eight
        "2026-12-23 03:40:39.1234567+00:00",   // space for T
        "2026-12-23t03:40:39.1234567+00:00",   // lower-case t
        "2026-12-23T03:40:39.1234567z",        // lower-case z
        "2026-12-23T03:40:39.1234567+0000",    // offset without colon
        "2026-12-23T03:40:39.1234567+00",      // offset without minutes
        "2026-12-23T03:40:39.1234567+15:00",   // offset beyond 14 hours
        "2026-12-23T03:40:39.1234567+14:01",
        "2026-12-23T03:40:39.1234567+01:60",
        "2026-12-23T03:40:39.1234567+00:00 ",  // trailing space
        " 2026-12-23T03:40:39.1234567+00:00",  // leading space
        "2026-12-23T03:40:39.1234567Z+00:00",
        "2026-13-01T00:00:00.0000000Z",  // month 13
        "2026-00-01T00:00:00.0000000Z",
        "2026-02-29T00:00:00.0000000Z",  // not a leap year
        "1900-02-29T00:00:00.0000000Z",  // century, not a leap year
        "2026-04-31T00:00:00.0000000Z",
        "2026-12-00T00:00:00.0000000Z",
        "2026-12-23T24:00:00.0000000Z",
        "2026-12-23T23:60:00.0000000Z",
        "2026-12-23T23:59:60.0000000Z",  // no leap seconds
        "0000-01-01T00:00:00.0000000Z",  // year 0
        "+2026-12-23T03:40:39.1234567Z",
        "2026-1-23T03:40:39.1234567Z",
        "2026-12-23T03:40:39.-123456Z",
        "2026-12-23T03:40:39.1234567+0a:00",
        "\uFF12026-12-23T03:40:39.1234567Z",  // a full-width digit two
    };
    for (const char* text : bad) {
        // Filled with a valid date first, so that a failed parse writing even part of its result
        // would be noticed.
        DateTime untouched;
        ASSERT_TRUE(DateTime::TryParseRoundTrip("2001-01-01T01:01:01.0000001Z", untouched));
        const DateTime before = untouched;
        EXPECT_FALSE(DateTime::TryParseRoundTrip(text, untouched)) << '"' << text << '"';
        EXPECT_EQ(untouched, before) << text;
    }
}

TEST(DateTime, LocalTimeCarriesTheZoneOffset) {
    {
        // POSIX zone strings count hours west of Greenwich as positive, so -5:30 means 5 h 30 min
        // ahead of UTC, printed as +05:30.
        ScopedTimeZone tz("IST-5:30");
        EXPECT_EQ(DateTime::FromUnixTime(0, 0, DateTime::Kind::Local).ToRoundTrip(),
                  "1970-01-01T05:30:00.0000000+05:30");
        // 123456789 ns is 1234567 whole ticks; the remaining 89 ns are cut off, not rounded.
        EXPECT_EQ(DateTime::FromUnixTime(1, 123456789, DateTime::Kind::Utc).ToRoundTrip(),
                  "1970-01-01T00:00:01.1234567Z");
        const DateTime now = DateTime::Now();
        EXPECT_EQ(now.kind(), DateTime::Kind::Local);
        EXPECT_EQ(now.offsetMinutes(), 330);
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseRoundTrip(now.ToRoundTrip(), back));
        EXPECT_EQ(back, now);
        EXPECT_NEAR(now - DateTime::UtcNow(), 0.0, 60.0);  // the same moment, not 5.5 h apart
    }
    // This zone has daylight saving rules: 8 hours behind UTC, 7 between March and November. The
    // moment below is midnight UTC on 1 July, so the 7 hour offset applies.
    ScopedTimeZone tz("PST8PDT,M3.2.0,M11.1.0");
    EXPECT_EQ(DateTime::FromUnixTime(1'782'864'000, 0, DateTime::Kind::Local).ToRoundTrip(),
              "2026-06-30T17:00:00.0000000-07:00");
}

TEST(DateTime, ArithmeticIsInSecondsBetweenMoments) {
    DateTime a, b, c;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-01-01T10:00:00.0000000+02:00", a));
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-01-01T08:00:00.0000000Z", b));
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-01-01T08:00:00.0000000", c));
    // 10:00 at +02:00 is 08:00 UTC, so the two moments coincide.
    EXPECT_DOUBLE_EQ(a - b, 0.0);
    EXPECT_DOUBLE_EQ(a - c, 7200.0) << "without an offset the wall clocks are compared";

    const DateTime later = a.AddSeconds(3600.5);
    EXPECT_EQ(later.ToRoundTrip(), "2026-01-01T11:00:00.5000000+02:00");
    EXPECT_DOUBLE_EQ(later - a, 3600.5);
    // 2025 has 365 days, so going back 366 from 1 January 2026 passes its first day and lands on
    // 31 December 2024.
    EXPECT_EQ(a.AddSeconds(-86400.0 * 366).ToRoundTrip(), "2024-12-31T10:00:00.0000000+02:00");
    // Results outside years 1 to 9999 stop at the nearest end, and the offset is kept.
    EXPECT_EQ(a.AddSeconds(1e300).ToRoundTrip(), "9999-12-31T23:59:59.9999999+02:00");
    EXPECT_EQ(a.AddSeconds(-1e300).ToRoundTrip(), "0001-01-01T00:00:00.0000000+02:00");
    EXPECT_EQ(DateTime::FromUnixTime(INT64_MAX, 0, DateTime::Kind::Utc).ToRoundTrip(),
              "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(DateTime::FromUnixTime(INT64_MIN, 0, DateTime::Kind::Local).Year(), 1);
    // The earliest date minus now is a span of about two thousand years, negative.
    EXPECT_LT(DateTime::MinValue() - c, -6.3e10);
}

TEST(DateTime, TestsCanFixTheEngineClock) {
    Engine engine;
    DateTime fixed;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-12-23T03:40:39.1234567+00:00", fixed));
    engine.GetModule<DeviceModule>()->SetFixedNow(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    // Clearing the fixed value brings back the running clock.
    engine.GetModule<DeviceModule>()->SetFixedNow(std::nullopt);
    EXPECT_NE(DateTime::Now(), fixed);
}

}  // namespace
}  // namespace zelvo::engine::test
