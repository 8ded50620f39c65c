#pragma once
// A calendar date and time of day in 100 ns ticks from 0001-01-01, with its kind (local with a
// UTC offset, UTC, or unspecified), the device's local clock, and the culture-independent
// round-trip form "O": yyyy-MM-ddTHH:mm:ss.fffffff followed by "+hh:mm"/"-hh:mm" (local), "Z"
// (UTC) or nothing (unspecified), e.g. 2026-12-23T03:40:39.1234567+00:00.
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvo::engine {

class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks of 9999-12-31T23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    // The earliest representable date, 0001-01-01T00:00:00.0000000, unspecified.
    DateTime() = default;
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks, Kind::Unspecified, 0); }

    // The device's local date and time (the current engine's fixed clock when a test set one).
    static DateTime Now();
    static DateTime UtcNow();
    // The local (or UTC) date and time of a moment given in seconds since 1970-01-01 UTC.
    static DateTime FromUnixTime(std::int64_t seconds, std::int32_t nanoseconds, Kind kind);

    // Checked construction from calendar parts; false when a part is out of range.
    static bool TryFromParts(int year, int month, int day, int hour, int minute, int second,
                             int fractionTicks, Kind kind, int offsetMinutes, DateTime& out);

    std::string ToRoundTrip() const;
    // Exact parse of the round-trip form; `out` is untouched when the text does not match.
    static bool TryParseRoundTrip(std::string_view text, DateTime& out);
    // The default display form: yyyy-MM-dd HH:mm:ss.
    std::string ToString() const;

    // Moves the wall-clock time; the kind and offset stay. Clamped to the representable range.
    DateTime AddSeconds(double seconds) const;
    // Seconds from `other` to this. When both carry an offset (local or UTC) the difference is
    // between the two moments; otherwise between the wall-clock readings.
    double operator-(const DateTime& other) const;
    bool operator==(const DateTime& other) const = default;

    std::int64_t ticks() const { return ticks_; }
    Kind kind() const { return kind_; }
    int offsetMinutes() const { return offsetMinutes_; }  // 0 unless local
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int FractionTicks() const;  // 0..9'999'999

private:
    DateTime(std::int64_t ticks, Kind kind, int offsetMinutes)
        : ticks_(ticks), kind_(kind), offsetMinutes_(offsetMinutes) {}
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    int offsetMinutes_ = 0;
};

}  // namespace zelvo::engine
