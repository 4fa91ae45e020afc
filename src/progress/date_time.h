#pragma once
// The runtime's date-time value as the progress file stores it: 100 ns ticks since 0001-01-01
// and a kind (unspecified, UTC, local).

#include <compare>
#include <cstdint>

namespace facet {

struct DateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static constexpr DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    static constexpr DateTime FromUnixSeconds(double seconds) {
        return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond), Kind::Utc};
    }
    constexpr double ToUnixSeconds() const {
        return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
    }

    // Ordering and equality compare the moment only, as the runtime does.
    constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace facet
