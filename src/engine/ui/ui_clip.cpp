/*
 * Works out the screen rectangle that limits a node and its subtree. ClipFor hands the parent's
 * clip on unchanged unless the node itself clips; then it intersects that clip with the box around
 * the node's world corners. A tree walk passes each result down as the next parent, so the area
 * can only shrink.
 */
#include "engine/ui/ui_clip.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {
namespace {

// A set bit only means "look for this component", so callers without masks can pass them all; a
// cleared bit skips the search.
constexpr uint32_t kAllKinds = ~0u;

bool Clips(const Node& node, const RectTransform* rt, uint32_t kinds, uint32_t parentKinds) {
    if ((kinds & ui_kind::kRectMask) != 0)
        if (const auto* mask = FindUiComponent<RectMask2D>(node, ui_kind::kRectMask);
            mask && mask->enabled())
            return true;
    if ((kinds & ui_kind::kScrollRect) != 0)
        if (const auto* own = FindUiComponent<ScrollRect>(node, ui_kind::kScrollRect);
            own && own->enabled() && own->clipsViewport && own->ViewRect() == rt)
            return true;
    // A viewport is recognised here only through a scroll rect on its direct parent.
    if (node.parent() != nullptr && (parentKinds & ui_kind::kScrollRect) != 0) {
        if (const auto* scroll = FindUiComponent<ScrollRect>(*node.parent(), ui_kind::kScrollRect);
            scroll && scroll->enabled() && scroll->clipsViewport && scroll->viewport == rt)
            return true;
    }
    return false;
}

}  // namespace

UiClip ClipFor(const Node& node, const UiClip& parent) {
    return ClipFor(node, parent, kAllKinds, kAllKinds);
}

UiClip ClipFor(const Node& node, const UiClip& parent, uint32_t kinds, uint32_t parentKinds) {
    if (parent.empty || (kinds & ui_kind::kRectTransform) == 0)
        return parent;
    const RectTransform* rt = FindUiComponent<RectTransform>(node, ui_kind::kRectTransform);
    if (rt == nullptr || !Clips(node, rt, kinds, parentKinds))
        return parent;
    // The clip is axis-aligned, so a rotated rectangle clips to its bounding box.
    const auto corners = rt->GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    if (parent.active) {
        x0 = std::max(x0, parent.rect.xMin());
        y0 = std::max(y0, parent.rect.yMin());
        x1 = std::min(x1, parent.rect.xMax());
        y1 = std::min(y1, parent.rect.yMax());
    }
    UiClip clip;
    clip.active = true;
    // Inside a parent ending at x = 100, a node from 120 to 200 gets x0 = 120 and x1 = 100: empty,
    // with the width held at 0.
    clip.empty = x1 <= x0 || y1 <= y0;
    clip.rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return clip;
}

}  // namespace facet::engine
