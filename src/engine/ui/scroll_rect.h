#pragma once
// A scroll view: dragging inside it moves its content, horizontally, vertically or both; when
// let go the content glides on and slows down (inertia), and content dragged past an edge
// springs back (elastic) or is held at the edge (clamped). Switching `horizontal` or `vertical`
// off freezes the content on that axis where it is, even outside its bounds. The view is its
// viewport (or itself without one); with clipsViewport nothing of the content shows or catches
// the pointer outside it.
//
// Motion runs in LateUpdate on unscaled time, so a paused game still scrolls.

#include "engine/core/vec2.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"

namespace facet::engine {

class RectTransform;

class ScrollRect : public Component, public PointerEventHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    bool clipsViewport = true;
    // View units one wheel step moves the content; a view that scrolls only sideways takes the
    // wheel sideways.
    float scrollSensitivity = 120.0f;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // The view's rectangle node (viewport or own).
    RectTransform* ViewRect() const;

    bool TakesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    // Content and view, both in the view's own space.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    // How far the content must move to cover the view after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void OnScroll(Vec2 steps);

    Vec2 velocity_;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 previousPosition_;
    bool dragging_ = false;
};

}  // namespace facet::engine
