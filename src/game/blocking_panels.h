#pragma once
// A list of interface nodes (popups, panels, tutorial hints) that hold something of the game
// back while one of them is up: the game controller keeps one for the drawing and its income,
// one for the particle spray. The scene fills them when it is built; the controller asks them
// every frame instead of knowing the panels.

#include <vector>

namespace facet::engine {
class Node;
}

namespace facet {

class BlockingPanels {
  public:
    // A null node is ignored (a panel the scene does not have).
    void Add(const engine::Node* node);
    // Some listed node is active in the hierarchy and not destroyed.
    bool AnyUp() const;
    int Count() const { return static_cast<int>(nodes_.size()); }

  private:
    std::vector<const engine::Node*> nodes_;
};

}  // namespace facet
