#pragma once
// The runtime's date-time value as the progress file stores it: 100 ns ticks since 0001-01-01
// and a kind (unspecified, UTC, local).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace facet {

struct DateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // 9999-12-31T23:59:59.9999999, the last moment the runtime can hold.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static constexpr DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    static constexpr DateTime FromUnixSeconds(double seconds) {
        return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond), Kind::Utc};
    }
    constexpr double ToUnixSeconds() const {
        return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
    }

    // "2026-12-23T10:15:00.1234567", with "Z" for UTC: always seven fraction digits, so the
    // text gives back the ticks exactly.
    std::string ToIso8601() const;
    // The ticks of such a text (the "Z" is optional); nullopt when it is not one or out of range.
    static std::optional<int64_t> TicksFromIso8601(std::string_view text);
    static const char* KindName(Kind kind);  // "Unspecified", "Utc", "Local"
    static std::optional<Kind> KindFromName(std::string_view name);

    // Ordering and equality compare the moment only, as the runtime does.
    constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace facet
