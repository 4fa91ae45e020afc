#pragma once
// Versions of CPU-side render data (meshes, textures) come from one process-wide counter, so a
// version number names exactly one state of one object's contents. A renderer that caches GPU
// copies by object address can then never mistake a new object that happens to reuse a freed
// address for the old one: the new object's version is one the cache has never seen.

#include <atomic>
#include <cstdint>

namespace facet::engine {

inline uint64_t NextContentVersion() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace facet::engine
