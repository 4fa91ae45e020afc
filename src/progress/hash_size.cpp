/*
 * Computes bucket counts as the runtime does: a table of primes first, then a search beyond it.
 * RuntimeBucketsAfterAdd keeps the count while there is room and otherwise asks RuntimeHashPrime
 * for twice the entries.
 */
#include "progress/hash_size.h"

#include <array>
#include <limits>

namespace facet {

namespace {

constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// The runtime's cap for a doubled size, so that growth stays below the largest array.
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t n) {
    if ((n & 1) == 0)
        return n == 2;
    // The square is taken in 64 bits: near the int32 limit, d reaches 46341, whose square no
    // longer fits.
    for (int32_t d = 3; static_cast<int64_t>(d) * d <= n; d += 2) {
        if (n % d == 0)
            return false;
    }
    return true;
}

}  // namespace

int32_t RuntimeHashPrime(int32_t min) {
    for (int32_t p : kPrimes) {
        if (p >= min)
            return p;
    }
    // Setting the low bit starts the search at an odd number, so steps of 2 skip the even ones.
    for (int32_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2) {
        if (IsPrime(i) && (i - 1) % 101 != 0)
            return i;
    }
    return min;
}

int32_t RuntimeBucketsAfterAdd(int32_t buckets, int32_t count) {
    if (buckets == 0)
        buckets = RuntimeHashPrime(0);
    // A full dictionary grows: 3 entries in 3 buckets double to 6 and give 7; 7 in 7 double to 14
    // and give 17.
    if (count < buckets)
        return buckets;
    const int64_t doubled = 2 * static_cast<int64_t>(count);
    if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > count)
        return kMaxPrimeArrayLength;
    return RuntimeHashPrime(static_cast<int32_t>(doubled));
}

}  // namespace facet
