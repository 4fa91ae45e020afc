/*
 * Converts 100 ns tick counts to and from the system clock and ISO 8601 text. Both text directions
 * split the ticks into whole days and a rest within the day, and the two calendar helpers map days
 * to dates and back, so they must stay exact inverses. Kinds travel separately by name, because
 * parsing text returns ticks alone.
 */
#include "progress/date_time.h"

#include <chrono>
#include <cstdio>

namespace facet {

DateTime DateTime::UtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {kUnixEpochTicks + ticks, Kind::Utc};
}

}  // namespace facet

namespace facet {

namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the end of the year. For 0001-01-01
    // this gives year 0, era 0 and day 306 of the year, so the result is 306 - 306 = 0.
    const int64_t yy = y - (m <= 2 ? 1 : 0);
    const int64_t era = yy / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is day 0 of this count; 0001-01-01 is day 306.
    return era * 146097 + doe - 306;
}

// Undoes DaysFromCivil. Day 0 gives z = 306, year 0 of its era and mp = 10 (January), then day 306
// - 306 + 1 = 1, month 1 and year 1.
void CivilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d) {
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far in the 400-year era, so that dividing by 365 gives the
    // right year even on its last day.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Accepts plain digits only, so signs and blanks fail. After a failure `out` may hold a partial
// number.
bool Digits(std::string_view s, size_t at, size_t n, int64_t& out) {
    if (at + n > s.size())
        return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string DateTime::ToIso8601() const {
    // Clamping keeps the year within 1 to 9999, so the text has the fixed width the parser
    // demands.
    const int64_t t = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(t / kTicksPerDay, y, m, d);
    const int64_t inDay = t % kTicksPerDay;
    const int64_t secs = inDay / kTicksPerSecond;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld%s",
                  static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60),
                  static_cast<long long>(inDay % kTicksPerSecond), kind == Kind::Utc ? "Z" : "");
    return buf;
}

std::optional<int64_t> DateTime::TicksFromIso8601(std::string_view s) {
    if (!s.empty() && s.back() == 'Z')
        s.remove_suffix(1);
    int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, frac = 0;
    // The length is tested first, which keeps the indexing after it in bounds: 10 characters of
    // date, T, 8 of time, a point and 7 digits make 27.
    if (s.size() != 27 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || s[19] != '.')
        return std::nullopt;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) ||
        !Digits(s, 11, 2, h) || !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, sec) ||
        !Digits(s, 20, 7, frac))
        return std::nullopt;
    static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes the table. The table allows 29 days in February, and
    // the separate leap test refuses them in common years.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDaysIn[mo - 1] ||
        (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    return DaysFromCivil(y, mo, d) * kTicksPerDay + ((h * 60 + mi) * 60 + sec) * kTicksPerSecond +
           frac;
}

const char* DateTime::KindName(Kind k) {
    switch (k) {
        case Kind::Utc:
            return "Utc";
        case Kind::Local:
            return "Local";
        case Kind::Unspecified:
            break;
    }
    return "Unspecified";
}

std::optional<DateTime::Kind> DateTime::KindFromName(std::string_view name) {
    if (name == "Utc")
        return Kind::Utc;
    if (name == "Local")
        return Kind::Local;
    if (name == "Unspecified")
        return Kind::Unspecified;
    return std::nullopt;
}

}  // namespace facet
