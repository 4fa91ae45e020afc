#include "app/headless/found_nodes.h"

#include "engine/scene/world.h"

namespace facet::app {

engine::Node* FoundNodes::Find(const engine::World& world, std::string_view path) {
    if (&world != world_ || world.pathVersion() != pathVersion_) {
        found_.clear();
        world_ = &world;
        pathVersion_ = world.pathVersion();
    }
    if (const auto it = found_.find(path); it != found_.end())
        return it->second;
    engine::Node* node = world.Find(path);
    found_.emplace(std::string(path), node);
    return node;
}

void FoundNodes::Clear() {
    found_.clear();
    world_ = nullptr;
    pathVersion_ = 0;
}

}  // namespace facet::app
