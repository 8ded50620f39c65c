/*
 * Turns clock readings, date parts and text into one count of 100-nanosecond ticks since
 * 0001-01-01, and back again. The ticks hold the wall-clock reading, with the UTC offset kept
 * beside them, so the getters and formatters need no time zone. Values from the clock are clamped
 * into range, while parts and text outside it are refused. Only the difference of two values takes
 * the offsets into account.
 */
#include "engine/device/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/device/DeviceModule.h"

namespace zelvo::engine {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the very end. January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January 306. The -3 wraps in unsigned
    // arithmetic, but the sum still comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the era is 4, yoe 369 and doe 135080, so
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years.
constexpr void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is
    // 145999 / 365 = 399; without the corrections it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 and 11 are January and February, and the next line adds the year
    // they were moved back by.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

constexpr std::int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // 0001-01-01 to 1970-01-01
// Checks the date arithmetic at compile time, as all conversions rest on this constant.
static_assert(kEpochDays == 719162);
constexpr int kMaxOffsetMinutes = 14 * 60;

// The month must already be within 1 to 12, because it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `count` ASCII digits.
bool Digits(std::string_view text, std::size_t pos, int count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Written only on success, so a rejected text leaves the caller's value alone.
    out = value;
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    // A time fixed on the device module replaces the clock, and is returned with its own kind and
    // offset.
    if (DeviceModule* device = DeviceModule::Current(); device && device->fixedNow())
        return *device->fixedNow();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FromUnixTime(ts.tv_sec, static_cast<std::int32_t>(ts.tv_nsec), Kind::Local);
}

DateTime DateTime::UtcNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FromUnixTime(ts.tv_sec, static_cast<std::int32_t>(ts.tv_nsec), Kind::Utc);
}

DateTime DateTime::FromUnixTime(std::int64_t seconds, std::int32_t nanoseconds, Kind kind) {
    // Outside years 1..9999 the ticks would overflow; the result is clamped anyway.
    seconds = std::clamp<std::int64_t>(seconds, -kEpochDays * 86'400 - 86'400,
                                       kMaxTicks / kTicksPerSecond - kEpochDays * 86'400 + 86'400);
    int offsetMinutes = 0;
    if (kind == Kind::Local) {
        // The offset is looked up for this very moment, so daylight saving time is included.
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (localtime_r(&t, &local)) offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    }
    // Second 0 in UTC becomes 719162 days of ticks, 621355968000000000. For local time the offset
    // is added, which makes the ticks a wall-clock reading.
    std::int64_t ticks = (seconds + kEpochDays * 86'400 + offsetMinutes * 60LL) * kTicksPerSecond +
                         nanoseconds / 100;
    // The first clamp leaves a day of slack on both sides for the offset, so the ticks can still
    // fall outside and are cut here.
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    return DateTime(ticks, kind, offsetMinutes);
}

bool DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                            int fractionTicks, Kind kind, int offsetMinutes, DateTime& out) {
    // The month is tested before DaysInMonth is called with it. Second 60 is refused, so leap
    // seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || fractionTicks < 0 || fractionTicks >= kTicksPerSecond)
        return false;
    // An offset has meaning only for local times; for the other kinds it is dropped before the
    // range check.
    if (kind != Kind::Local) offsetMinutes = 0;
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) return false;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    // The offset is stored but not applied: the parts are already wall-clock time.
    const std::int64_t ticks = days * kTicksPerDay +
                               (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
                               fractionTicks;
    out = DateTime(ticks, kind, offsetMinutes);
    return true;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / kTicksPerDay - kEpochDays, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
// Hour, Minute and Second take the remainder within the next larger unit and divide by their own.
// At 13:45 the day is 49500 seconds old: 49500 / 3600 is 13, and the remaining 2700 / 60 is 45.
int DateTime::Hour() const {
    return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond);
}
int DateTime::FractionTicks() const { return static_cast<int>(ticks_ % kTicksPerSecond); }

std::string DateTime::ToRoundTrip() const {
    int y, mo, d;
    Civil(y, mo, d);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", y, mo, d, Hour(),
                                  Minute(), Second(), FractionTicks());
    if (kind_ == Kind::Utc) {
        out += 'Z';
    } else if (kind_ == Kind::Local) {
        // The sign is written separately, since both quotient and remainder of a negative offset
        // would carry one: -90 minutes becomes -01:30.
        const int magnitude = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        out += fmt::format("{}{:02}:{:02}", offsetMinutes_ < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
    }
    return out;
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& out) {
    // yyyy-MM-ddTHH:mm:ss.fffffff is 27 characters; then nothing, "Z" or "+hh:mm"/"-hh:mm".
    int year, month, day, hour, minute, second, fraction;
    // The length is tested first, which keeps the fixed indexes that follow within the text.
    if (text.size() < 27 || !Digits(text, 0, 4, year) || text[4] != '-' ||
        !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day) ||
        text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) ||
        text[19] != '.' || !Digits(text, 20, 7, fraction))
        return false;
    const std::string_view suffix = text.substr(27);
    Kind kind = Kind::Unspecified;
    int offsetMinutes = 0;
    if (suffix == "Z") {
        kind = Kind::Utc;
    } else if (!suffix.empty()) {
        int offHours, offMinutes;
        if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') ||
            !Digits(suffix, 1, 2, offHours) || suffix[3] != ':' ||
            !Digits(suffix, 4, 2, offMinutes) || offMinutes > 59)
            return false;
        // The offset in the text is kept as it is, even when this machine is in another time zone.
        kind = Kind::Local;
        // The sign covers hours and minutes alike: "-05:30" gives -330.
        offsetMinutes = (offHours * 60 + offMinutes) * (suffix[0] == '-' ? -1 : 1);
    }
    // Up to here only the layout has been checked. TryFromParts refuses impossible dates such as
    // 30 February and offsets beyond 14 hours.
    return TryFromParts(year, month, day, hour, minute, second, fraction, kind, offsetMinutes, out);
}

// Leaves out fraction and offset, so TryParseRoundTrip does not accept this form.
std::string DateTime::ToString() const {
    int y, mo, d;
    Civil(y, mo, d);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, mo, d, Hour(), Minute(), Second());
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double delta = seconds * static_cast<double>(kTicksPerSecond);
    // A rough sum in double decides first whether the result is in range, so huge or infinite
    // values never reach the integer conversion.
    const double target = static_cast<double>(ticks_) + delta;
    std::int64_t ticks;
    if (target <= 0.0) {
        ticks = 0;
    } else if (target >= static_cast<double>(kMaxTicks)) {
        ticks = kMaxTicks;
    } else {
        // Whole ticks added exactly where the delta is small enough to be exact.
        ticks = ticks_ + static_cast<std::int64_t>(std::llround(delta));
        // A double cannot hold each tick at this size, so near the limits the exact sum may still
        // step over.
        if (ticks < 0) ticks = 0;
        if (ticks > kMaxTicks) ticks = kMaxTicks;
    }
    // Kind and offset carry over unchanged, even if the sum crosses a daylight saving change.
    return DateTime(ticks, kind_, offsetMinutes_);
}

double DateTime::operator-(const DateTime& other) const {
    std::int64_t a = ticks_, b = other.ticks_;
    // With both offsets known the values are compared in UTC: 12:00+02:00 minus 10:00Z is 0. If
    // either kind is unspecified, the wall-clock readings are subtracted as they stand.
    if (kind_ != Kind::Unspecified && other.kind_ != Kind::Unspecified) {
        a -= offsetMinutes_ * 60LL * kTicksPerSecond;
        b -= other.offsetMinutes_ * 60LL * kTicksPerSecond;
    }
    // Subtracted as integers first, so no ticks are lost before the one conversion to double.
    return static_cast<double>(a - b) / static_cast<double>(kTicksPerSecond);
}

}  // namespace zelvo::engine
