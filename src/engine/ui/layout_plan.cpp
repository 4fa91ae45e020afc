/*
 * Runs the layout of the canvases from a cached list of steps, rebuilding it when the canvases or
 * their tree versions differ from the last walk. Walk records the steps of all canvases in one
 * vector, and Run replays each canvas's stretch of it. The steps hold plain pointers to
 * components, so the cache depends on the tree version changing whenever those components come or
 * go.
 */
#include "engine/ui/layout_plan.h"

#include <algorithm>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

namespace {

uint64_t TreeVersionOf(const Canvas& canvas) {
    const Node* node = canvas.node();
    return node != nullptr ? node->world().treeVersion(*node) : 0;
}

}  // namespace

void LayoutPlan::Run(std::span<Canvas* const> canvases, Vec2 screen) {
    // Order and count matter as well as identity. The stored canvas pointer is only compared, and
    // the version is read through the caller's pointer.
    const bool same = std::equal(canvases.begin(), canvases.end(), canvases_.begin(),
                                 canvases_.end(), [](Canvas* a, const CanvasSteps& b) {
                                     return a == b.canvas && TreeVersionOf(*a) == b.treeVersion;
                                 });
    if (!walked_ || !same) {
        Walk(canvases);
        walked_ = true;
    }
    size_t begin = 0;
    for (const CanvasSteps& entry : canvases_) {
        const size_t end = entry.end;
        Canvas* canvas = entry.canvas;
        // Moves begin on before the checks below, so a skipped canvas still uses up its range.
        // With ends 4 and 9, the second canvas runs steps 4 to 8.
        const size_t first = std::exchange(begin, end);
        if (!canvas->isActiveAndEnabled() || canvas->node() == nullptr)
            continue;
        canvas->FitToScreen(screen);
        for (size_t i = first; i < end; ++i) {
            const Step& step = steps_[i];
            // The parent's rectangle is read now, not at the walk, so it includes what the
            // parent's fitter and the groups above did earlier in this pass.
            if (step.rect != nullptr)
                step.rect->SyncWithParentRect(step.parentRect != nullptr ? step.parentRect->rect()
                                                                         : Rect{});
            if (step.fitter != nullptr && step.fitter->enabled())
                step.fitter->ApplyFit();
            if (step.group != nullptr && step.group->enabled())
                step.group->ApplyLayout();
        }
    }
}

void LayoutPlan::Walk(std::span<Canvas* const> canvases) {
    steps_.clear();
    canvases_.clear();
    for (Canvas* canvas : canvases) {
        if (const Node* root = canvas->node()) {
            const Node* above = root->parent();
            WalkNode(*root, above != nullptr
                                ? FindUiComponent<RectTransform>(*above, ui_kind::kRectTransform)
                                : nullptr);
        }
        // Added even for a canvas without a node, with an empty range, so the entries stay matched
        // one to one with the canvases Run compares.
        canvases_.push_back({canvas, TreeVersionOf(*canvas), steps_.size()});
    }
}

void LayoutPlan::WalkNode(const Node& node, const RectTransform* parentRect) {
    if (!node.activeSelf() || node.isDestroyed())
        return;
    Step step;
    step.rect = FindUiComponent<RectTransform>(node, ui_kind::kRectTransform);
    step.parentRect = parentRect;
    step.fitter = FindUiComponent<ContentSizeFitter>(node, ui_kind::kContentSizeFitter);
    step.group = FindUiComponent<LayoutGroup>(node, ui_kind::kLayoutGroup);
    // Pushed before the children are walked, which puts parents first. A node carrying none of the
    // three gets no step, but its children are still visited, with a null parent rectangle.
    if (step.rect != nullptr || step.fitter != nullptr || step.group != nullptr)
        steps_.push_back(step);
    for (size_t i = 0; i < node.childCount(); ++i)
        WalkNode(*node.GetChild(i), step.rect);
}

}  // namespace facet::engine
