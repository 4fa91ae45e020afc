#pragma once
// The bucket counts the runtime's generic dictionary steps through as it grows: the file stores
// the current one ("HashSize"), and the runtime reads an empty dictionary when it is 0.

#include <cstdint>

namespace facet {

// The smallest bucket count the runtime picks for at least `min` entries.
int32_t RuntimeHashPrime(int32_t min);
// The bucket count after one more entry is added to a dictionary of `count` entries that has
// `buckets` buckets now.
int32_t RuntimeBucketsAfterAdd(int32_t buckets, int32_t count);

}  // namespace facet
