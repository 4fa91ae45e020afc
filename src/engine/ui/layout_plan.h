#pragma once
// The layout pass over the canvases as a flat list of steps. Walking the whole interface tree
// to find, on every node, its rectangle, content size fitter and layout group cost more than
// the layout itself (a pointer chase through every node and component, each frame). Which nodes
// take part and what they carry only changes with the tree, so the walk is made once per change
// of structure in the canvases' trees (World::treeVersion: particles and pens coming and going
// elsewhere leave it) and later passes run the steps it found, in the same order.
//
// Per node, top down and parents before children: the rectangle follows its parent, then the
// fitter sizes it, then the group places its children. Inactive subtrees are left out; enabled
// flags are read as each step runs.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec2.h"

namespace facet::engine {

class Canvas;
class ContentSizeFitter;
class LayoutGroup;
class Node;
class RectTransform;

class LayoutPlan {
  public:
    // Lays out `canvases` (in drawing order) for a screen of `screen` pixels; the steps are
    // walked again first when the canvases or the structure of their trees changed.
    void Run(std::span<Canvas* const> canvases, Vec2 screen);

  private:
    struct Step {
        const RectTransform* rect = nullptr;
        const RectTransform* parentRect = nullptr;  // the parent's, when it has one
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
    };
    struct CanvasSteps {
        Canvas* canvas = nullptr;
        uint64_t treeVersion = 0;  // of the tree the canvas is in, when walked
        size_t end = 0;            // one past its last step
    };

    void Walk(std::span<Canvas* const> canvases);
    void WalkNode(const Node& node, const RectTransform* parentRect);

    std::vector<Step> steps_;
    std::vector<CanvasSteps> canvases_;
    bool walked_ = false;
};

}  // namespace facet::engine
