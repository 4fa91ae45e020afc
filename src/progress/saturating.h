#pragma once
// Counters read from a save can be anything the file holds, up to the limits of their type:
// adding to one stops at the limit instead of wrapping round to a negative count.

#include <cstdint>
#include <limits>

namespace facet {

template <typename Int>
constexpr Int SaturatingAdd(Int value, Int delta) {
    Int sum{};
    if (!__builtin_add_overflow(value, delta, &sum))
        return sum;
    return delta > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace facet
