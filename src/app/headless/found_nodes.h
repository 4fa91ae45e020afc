#pragma once
// Nodes found by path from a world's roots, remembered until a path could lead elsewhere (the
// world's path version moves: a node came, went, moved or was renamed). The autoplay player
// looks up the same few dozen paths every frame, each a walk along the roots' children by name;
// showing, hiding and moving nodes keep the answers, so most frames answer from memory.

#include <array>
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

    // The answer last given for a path at this address: the player asks with the same few
    // constant paths every frame, and comparing a path costs less than hashing it. The text
    // is compared too, so a path built anew at a reused address is not mistaken for another.
    struct Recent {
        const char* data = nullptr;
        const std::string* path = nullptr;  // the key in found_
        engine::Node* node = nullptr;
    };
    static constexpr size_t kRecentSlots = 64;

    void Forget();

    const engine::World* world_ = nullptr;
    uint64_t pathVersion_ = 0;
    std::unordered_map<std::string, engine::Node*, PathHash, std::equal_to<>> found_;
    std::array<Recent, kRecentSlots> recent_{};
};

}  // namespace facet::app
