/*
 * Turns drags, wheel steps and leftover speed into anchored positions for the content. Pointer
 * events place the content directly while a finger holds it, and LateUpdate takes over on release,
 * gliding or springing with the speed it sampled during the drag. Both paths measure the content
 * against the view through CalculateOffset and write through SetContentAnchoredPosition, which
 * leaves a switched-off axis alone. The dragging_ flag decides which path owns the content, so
 * wheel steps are ignored while it is set.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_math.h"

namespace facet::engine {
namespace {

constexpr float kRestSpeed = 1.0f;      // units per second below which motion stops
constexpr float kSnapDistance = 0.01f;  // units: close enough to the edge to sit on it

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Copies the settings only. Speed, drag state and remembered positions start from their defaults,
// so a copy made in mid-drag is at rest and waits for its own BeginDrag.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      PointerEventHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      clipsViewport(other.clipsViewport),
      scrollSensitivity(other.scrollSensitivity) {}

// A destroyed viewport counts as none, and the component's own rectangle takes its place. The
// result can still be null when the node has no RectTransform, which callers check.
RectTransform* ScrollRect::ViewRect() const {
    if (viewport != nullptr && !viewport->isDestroyed())
        return viewport;
    return GetComponent<RectTransform>();
}

// Returns false, leaving both outputs unset, when content or view is unavailable. CalculateOffset
// then reports no correction.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    const RectTransform* viewRect = ViewRect();
    if (content == nullptr || content->isDestroyed() || viewRect == nullptr ||
        viewRect->node() == nullptr)
        return false;
    const Rect v = viewRect->rect();
    view = {v.position(), v.position() + v.size()};
    const auto corners = content->GetWorldCorners();
    // Starts inside out so that the first corner sets both ends. Taking the minimum and maximum
    // over all the corners gives an upright box in view space even when the content is rotated or
    // scaled relative to the view.
    Vec2 lo{1e30f, 1e30f};
    Vec2 hi{-1e30f, -1e30f};
    for (const Vec3& c : corners) {
        const Vec3 p = viewRect->node()->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    contentBounds = {lo, hi};
    return true;
}

// The delta is added straight to bounds measured in view space, so callers can test a move before
// making it. A zero component means that the axis is covered, switched off or unrestricted.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Bounds view;
    Bounds bounds;
    if (!ComputeBounds(view, bounds))
        return offset;
    const Vec2 pivot = content->pivot();
    if (horizontal)
        offset.x = EdgeCorrection(bounds.min.x + delta.x, bounds.max.x + delta.x, view.min.x,
                                  view.max.x, pivot.x);
    if (vertical)
        offset.y = EdgeCorrection(bounds.min.y + delta.y, bounds.max.y + delta.y, view.min.y,
                                  view.max.y, pivot.y);
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 current = content->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    // An unchanged position is not written, so a resting view does not touch its content's
    // transform.
    if (!(position == current))
        content->SetAnchoredPosition(position);
}

bool ScrollRect::TakesPointerEvent(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::InitializePotentialDrag:
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
        case PointerEventKind::Scroll:
            return true;
        default:
            return false;
    }
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    RectTransform* viewRect = ViewRect();
    if (content == nullptr || content->isDestroyed() || viewRect == nullptr)
        return;
    switch (kind) {
        // Comes before a drag is certain, so pressing on gliding content stops it even if no
        // BeginDrag follows.
        case PointerEventKind::InitializePotentialDrag:
            velocity_ = {};
            break;
        case PointerEventKind::BeginDrag:
            // Both start points are kept for the whole drag. Each Drag event works from them
            // rather than from the previous event, so neither rounding nor the rubber band's
            // reduction accumulates.
            pointerStartLocal_ = viewRect->ScreenToLocal(data.position);
            contentStartPosition_ = content->anchoredPosition();
            dragging_ = true;
            break;
        case PointerEventKind::Drag: {
            // Drags are ignored without a BeginDrag, and also after OnDisable has ended the drag.
            if (!dragging_)
                break;
            const Vec2 pointerDelta = viewRect->ScreenToLocal(data.position) - pointerStartLocal_;
            Vec2 position = contentStartPosition_ + pointerDelta;
            // The bounds describe where the content is now, so the wanted position is passed as a
            // difference from the current one.
            const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
            // Lands exactly on the edge, which is the final answer for a clamped view. An elastic
            // view then gets part of the stretch back: dragged 100 past the edge of a 400-long
            // view, offset is -100, RubberBand gives about -48.4, and subtracting that leaves the
            // content 48.4 past the edge.
            position += offset;
            if (movementType == MovementType::Elastic) {
                const Rect v = viewRect->rect();
                for (int axis = 0; axis < 2; ++axis) {
                    if (Axis(offset, axis) != 0.0f)
                        Axis(position, axis) -=
                            RubberBand(Axis(offset, axis), Axis(v.size(), axis));
                }
            }
            SetContentAnchoredPosition(position);
            break;
        }
        case PointerEventKind::EndDrag:
            // The speed is left as it is, and LateUpdate carries the glide on from it.
            dragging_ = false;
            break;
        case PointerEventKind::Scroll:
            OnScroll(data.scrollDelta);
            break;
        default:
            break;
    }
}

void ScrollRect::OnScroll(Vec2 steps) {
    if (dragging_)
        return;
    // Turning the wheel toward the player moves on through the content, as dragging it
    // up (a list) or to the left (a strip) would; a strip takes the wheel sideways.
    const float along = steps.y * scrollSensitivity;
    // With a sensitivity of 120, a step of +1 moves the content by -120 in y, or by +120 in x when
    // vertical is off. A view that scrolls both ways takes the wheel vertically.
    const Vec2 delta = vertical ? Vec2{0.0f, -along} : Vec2{along, 0.0f};
    const Vec2 start = content->anchoredPosition();
    Vec2 position = start + delta;
    // The wheel never carries the content past its ends, not even an elastic view's: no finger
    // holds it there to feel the stretch.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - start);
    // Ends a glide still under way, which would otherwise carry the content on from where the
    // wheel put it.
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (content == nullptr || content->isDestroyed())
        return;
    const float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt that yields the drag speed below.
    if (dt <= 0.0f)
        return;
    // A zero delta asks how far outside its limits the content stands right now.
    const Vec2 offset = CalculateOffset({});
    const bool moving = velocity_.x != 0.0f || velocity_.y != 0.0f;
    if (!dragging_ && (offset.x != 0.0f || offset.y != 0.0f || moving)) {
        const Vec2 start = content->anchoredPosition();
        Vec2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            const bool enabledAxis = axis == 0 ? horizontal : vertical;
            float& speed = Axis(velocity_, axis);
            const float off = Axis(offset, axis);
            if (!enabledAxis) {
                speed = 0.0f;
            } else if (movementType == MovementType::Elastic && off != 0.0f) {
                float& p = Axis(position, axis);
                // Closes the last sliver in one step, since the spring only ever approaches the
                // edge gradually.
                if (std::fabs(off) < kSnapDistance) {
                    p += off;
                    speed = 0.0f;
                } else {
                    // The spring takes over whatever speed the glide had, so content flung past
                    // the edge runs on a little before it returns.
                    p = SpringTowards(p, p + off, speed, elasticity, dt);
                    if (std::fabs(speed) < kRestSpeed)
                        speed = 0.0f;
                }
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 falls to about 135 after one second, whether in one step
                // or sixty.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < kRestSpeed)
                    speed = 0.0f;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        // The glide above may have crossed an edge in this step, so the new position is corrected
        // before it is written.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - start);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        // Smooths the speed over several frames so that one jerky frame does not decide the fling;
        // at a dt of 0.02 it moves a fifth of the way to the latest measurement. Holding the
        // finger still lets it fade towards zero.
        const Vec2 dragVelocity = (content->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, dragVelocity, dt * 10.0f);
    }
    // Recorded after all movement of this frame, so the next frame's difference holds only what
    // happened since.
    previousPosition_ = content->anchoredPosition();
}

// Without this, a view disabled in mid-drag would still count as dragged when enabled again,
// blocking both the wheel and the spring.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// The copy constructor takes both pointers as they are, so they are passed to the clone map here
// to be redirected.
void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

}  // namespace facet::engine
