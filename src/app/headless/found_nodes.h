#pragma once
// Nodes found by path from a world's roots, remembered until a path could lead elsewhere (the
// world's path version moves: a node came, went, moved or was renamed). The autoplay player
// looks up the same few dozen paths every frame, each a walk along the roots' children by name;
// showing, hiding and moving nodes keep the answers, so most frames answer from memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace facet::engine {
class Node;
class World;
}  // namespace facet::engine

namespace facet::app {

class FoundNodes {
  public:
    // World::Find(path), or the answer it gave while the path version stayed.
    engine::Node* Find(const engine::World& world, std::string_view path);
    // Forgets every answer (a new world may reuse the old one's address).
    void Clear();

  private:
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };

    const engine::World* world_ = nullptr;
    uint64_t pathVersion_ = 0;
    std::unordered_map<std::string, engine::Node*, PathHash, std::equal_to<>> found_;
};

}  // namespace facet::app
