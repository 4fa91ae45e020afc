/*
 * Applies a batch of browser input events, in order, to the frame's InputState. Positions become
 * buffer pixels with y up; mouse events then change the pointer and buttons, while finger events
 * pass through OnFinger, which also lets one finger act as the left button. Motion and presses add
 * to what is there, so InputState::BeginFrame must have cleared the last frame's first.
 */
#include "engine/platform/web_input.h"

namespace facet::engine {

namespace {

// With a 400 x 800 canvas and an 800 x 1600 buffer, the point (100, 200) becomes (200, 1200). The
// CSS sizes are divisors and must not be zero.
Vec2 ToPixels(const WebCanvasPixels& px, float x, float y) {
    const float sx = static_cast<float>(px.bufferWidth / px.cssWidth);
    const float sy = static_cast<float>(px.bufferHeight / px.cssHeight);
    return {x * sx, static_cast<float>(px.bufferHeight) - y * sy};
}

void Press(InputState& input, size_t button, Vec2 at) {
    input.pointerPosition = at;
    // A repeated down of a held button is no new press. A down and up in one batch leave both
    // pressed and released set, so a quick click is not lost.
    if (!input.buttonHeld[button])
        input.buttonPressed[button] = true;
    input.buttonHeld[button] = true;
}

void Release(InputState& input, size_t button, Vec2 at) {
    // Travel since the last move still counts as motion, unlike in Press, where the pointer may
    // jump.
    input.pointerDelta += at - input.pointerPosition;
    input.pointerPosition = at;
    if (input.buttonHeld[button])
        input.buttonReleased[button] = true;
    input.buttonHeld[button] = false;
}

// The pointer leads into the touches vector and is invalid once a touch is added; OnFinger returns
// right after adding one.
TouchPoint* FindTouch(InputState& input, int64_t id) {
    for (TouchPoint& t : input.touches)
        if (t.id == id)
            return &t;
    return nullptr;
}

void OnFinger(const WebInputEvent& e, Vec2 p, InputState& input) {
    using Kind = WebInputEvent::Kind;
    TouchPoint* t = FindTouch(input, e.finger);
    // With no primary finger the optional is empty and equals no id.
    const bool primary = input.primaryFinger == e.finger;
    if (e.kind == Kind::FingerDown) {
        // A finger landing elsewhere is a jump, not a movement: no pointer delta.
        if (!input.primaryFinger && !input.buttonHeld[0]) {
            input.primaryFinger = e.finger;
            Press(input, 0, p);
        }
        if (!t) {
            input.touches.push_back({e.finger, p, {}, TouchPhase::Began});
            return;
        }
        // The same finger came down again before its ended entry was dropped, so that entry is
        // reused.
        t->phase = TouchPhase::Began;
    }
    if (!t)
        return;  // motion or release of a finger we never saw go down
    t->delta += p - t->position;
    t->position = p;
    if (e.kind == Kind::FingerUp || e.kind == Kind::FingerCancel) {
        // The entry stays until the next BeginFrame removes it, so the game can see the end of the
        // touch.
        t->phase = e.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (primary) {
            Release(input, 0, p);
            input.primaryFinger.reset();
        }
    } else if (e.kind == Kind::FingerMove) {
        // A finger that lands and moves within one frame stays Began, or its landing would go
        // unseen.
        if (t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
        if (primary) {
            input.pointerDelta += p - input.pointerPosition;
            input.pointerPosition = p;
        }
    }
}

}  // namespace

void ApplyWebInput(const std::vector<WebInputEvent>& events, const WebCanvasPixels& px,
                   InputState& input) {
    using Kind = WebInputEvent::Kind;
    for (const WebInputEvent& e : events) {
        const Vec2 p = ToPixels(px, e.x, e.y);
        switch (e.kind) {
            case Kind::MouseMove:
                input.pointerDelta += p - input.pointerPosition;
                input.pointerPosition = p;
                input.pointerInside = true;
                break;
            case Kind::MouseDown:
                if (e.button >= 0 && e.button < InputState::kButtons)
                    Press(input, static_cast<size_t>(e.button), p);
                break;
            case Kind::MouseUp:
                if (e.button >= 0 && e.button < InputState::kButtons)
                    Release(input, static_cast<size_t>(e.button), p);
                break;
            case Kind::MouseLeave:
                // Held buttons stay held when the pointer leaves the canvas.
                input.pointerInside = false;
                break;
            case Kind::Wheel:
                input.scroll += e.wheel;
                break;
            case Kind::FunctionKey:
                // For this kind, button carries the key's index, with 0 for F1.
                if (e.button >= 0 && e.button < InputState::kFunctionKeys)
                    input.functionKeyPressed[static_cast<size_t>(e.button)] = true;
                break;
            case Kind::FingerDown:
            case Kind::FingerMove:
            case Kind::FingerUp:
            case Kind::FingerCancel:
                OnFinger(e, p, input);
                break;
        }
    }
}

}  // namespace facet::engine
