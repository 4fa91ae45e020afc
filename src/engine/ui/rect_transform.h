#pragma once
// The rectangle of an interface element, kept as a component on its scene node. The rectangle
// is placed relative to the parent's rectangle: the anchors pick a point (anchorMin ==
// anchorMax) or a region (they differ) of the parent's rectangle; the element's pivot sits at
// `anchoredPosition` from that anchor point; `sizeDelta` is the size beyond the anchor region
// (the whole size when the anchors meet). The node's local position is the pivot's place in the
// parent's rectangle space, so moving the node and setting anchoredPosition are one and the same.
//
// When the parent's rectangle changes (a new screen size, a layout group resizing it) the
// element keeps its anchoredPosition: it moves with its anchors.

#include <array>
#include <span>
#include <string_view>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Each setter keeps the anchored position (and, for the anchors, the size delta), as a
    // layout written in code expects.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // One axis of the anchored position, the other kept: what SetAnchoredPosition does with a
    // value read from anchoredPosition(), with one look at the parent instead of two (the
    // layout groups place every child this way on every pass).
    void SetAnchoredPositionOn(Axis axis, float value);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the rectangle `size` long on one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();

    // The rectangle in the node's own space (the pivot at the origin). Kept from the last call
    // until an anchor, pivot or size of any rectangle changes or the tree does: the interface
    // asks for it many times a frame, and each fresh answer walks up to the canvas.
    Rect rect() const;
    // The parent's rectangle in the parent's own space; empty when the parent has none.
    Rect parentRect() const;
    // Lower-left, upper-left, upper-right, lower-right corners in world space.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Screen rectangle of an element on an overlay canvas (world = screen pixels): the
    // rectangle's size times the node's lossy scale, placed at the node's world position minus
    // half the size. The world position is the pivot's, so this is the element's own screen
    // rectangle for a centred pivot (as the game's effects use it).
    Rect ToScreenSpace() const;
    // Middle of the rectangle on screen (overlay canvas): where a test or a script taps it.
    Vec2 ScreenCenter() const;
    // A screen point in this rectangle's own space (overlay canvas).
    Vec2 ScreenToLocal(Vec2 screen) const;
    // The world point on this rectangle's plane under a screen point (overlay canvas: seen
    // straight along the screen's axis, no camera).
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Brings the node's position up to date with a changed parent rectangle (see above). The
    // interface pass calls it top-down every frame; accessors call it too.
    void SyncWithParent() const;
    // The same with the parent's rectangle (parentRect()) already in hand.
    void SyncWithParentRect(const Rect& parentRect) const;

    bool SetAnimatedProperty(std::string_view property, std::span<const float> value) override;
    // A copy inside a cloned subtree was placed against the copy of its parent.
    void RemapReferences(const CloneMap& map) override;

  private:
    Vec2 AnchorReference(const Rect& parent) const;
    Vec2 ParentSize() const { return parentRect().size(); }
    // The anchors, pivot or size changed: this rectangle and those that follow it from below
    // are worked out again when next asked.
    void ShapeChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    // The parent (node and rectangle) the position was last placed against.
    mutable const Node* placedParent_ = nullptr;
    mutable Rect placedParentRect_;
    mutable bool placed_ = false;
    // rect() as last computed, whether a change of shape here or above has left it behind
    // since, and the parentage version it was computed at. A rectangle left behind has its
    // children's rectangles left behind too, so marking stops at one already marked.
    mutable Rect cachedRect_;
    mutable bool rectStale_ = true;
    mutable uint64_t cachedParentageVersion_ = 0;
    // The parent's rectangle component as last found, and the parentage version it was found at.
    mutable const RectTransform* parent_ = nullptr;
    mutable uint64_t parentFoundAt_ = 0;
};

}  // namespace facet::engine
