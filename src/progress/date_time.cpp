#include "progress/date_time.h"

#include <chrono>

namespace facet {

DateTime DateTime::UtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {kUnixEpochTicks + ticks, Kind::Utc};
}

}  // namespace facet
