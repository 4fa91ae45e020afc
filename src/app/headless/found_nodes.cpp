/*
 * Answers path lookups from two layers in front of World::Find: a small table indexed by the
 * address of the path's characters, then a map keyed by its text. Both are emptied together when
 * the world or its path version differs, because the table points at the map's keys. A path that
 * led nowhere is remembered as null in the same way.
 */
#include "app/headless/found_nodes.h"

#include <cstddef>
#include <cstdint>

#include "engine/scene/world.h"

namespace facet::app {

engine::Node* FoundNodes::Find(const engine::World& world, std::string_view path) {
    if (&world != world_ || world.pathVersion() != pathVersion_) {
        Forget();
        world_ = &world;
        pathVersion_ = world.pathVersion();
    }
    // Where max_align_t is aligned to 16, address 4096 gives 256, which is slot 0 of 64. Paths
    // that share a slot replace each other there and are still found in the map.
    Recent& recent =
        recent_[(reinterpret_cast<uintptr_t>(path.data()) / alignof(std::max_align_t)) %
                kRecentSlots];
    if (recent.data == path.data() && recent.path != nullptr && *recent.path == path)
        return recent.node;
    auto it = found_.find(path);
    if (it == found_.end())
        it = found_.emplace(std::string(path), world.Find(path)).first;
    // The map's keys stay where they are until it is cleared, which forgets these too.
    recent = {path.data(), &it->first, it->second};
    return it->second;
}

void FoundNodes::Forget() {
    found_.clear();
    recent_.fill(Recent{});
}

void FoundNodes::Clear() {
    Forget();
    world_ = nullptr;
    pathVersion_ = 0;
}

}  // namespace facet::app
