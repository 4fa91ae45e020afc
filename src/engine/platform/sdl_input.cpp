#include "engine/platform/sdl_input.h"

namespace facet::engine {
namespace {

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

Vec2 ToPixels(const WindowPixels& px, float x, float y) {
    const float sx = px.windowWidth > 0
                         ? static_cast<float>(px.drawableWidth) / static_cast<float>(px.windowWidth)
                         : 1.0f;
    const float sy = px.windowHeight > 0 ? static_cast<float>(px.drawableHeight) /
                                               static_cast<float>(px.windowHeight)
                                         : 1.0f;
    return {x * sx, static_cast<float>(px.drawableHeight) - y * sy};
}

void PressPrimary(InputState& input, Vec2 at) {
    input.pointerPosition = at;
    if (!input.buttonHeld[0])
        input.buttonPressed[0] = true;
    input.buttonHeld[0] = true;
}

void ReleasePrimary(InputState& input, Vec2 at) {
    input.pointerDelta += at - input.pointerPosition;
    input.pointerPosition = at;
    if (input.buttonHeld[0])
        input.buttonReleased[0] = true;
    input.buttonHeld[0] = false;
}

void OnFinger(const SDL_TouchFingerEvent& f, const WindowPixels& px, InputState& input) {
    // Finger positions come normalised to 0..1 of the window, y down.
    const Vec2 p{f.x * static_cast<float>(px.drawableWidth),
                 (1.0f - f.y) * static_cast<float>(px.drawableHeight)};
    TouchPoint* t = nullptr;
    for (TouchPoint& existing : input.touches) {
        if (existing.id == f.fingerId)
            t = &existing;
    }
    const bool primary = input.primaryFinger == f.fingerId;
    if (f.type == SDL_FINGERDOWN) {
        // The first finger is the left button, so a tap works as a click. A finger landing
        // elsewhere is a jump, not a movement: no pointer delta.
        if (!input.primaryFinger && !input.buttonHeld[0]) {
            input.primaryFinger = f.fingerId;
            PressPrimary(input, p);
        }
        if (!t) {
            input.touches.push_back({f.fingerId, p, {}, TouchPhase::Began});
            return;
        }
        t->phase = TouchPhase::Began;
    }
    if (!t)
        return;  // motion or release of a finger we never saw go down
    t->delta += p - t->position;
    t->position = p;
    if (f.type == SDL_FINGERUP) {
        t->phase = TouchPhase::Ended;
        if (primary) {
            ReleasePrimary(input, p);
            input.primaryFinger.reset();
        }
    } else if (f.type == SDL_FINGERMOTION) {
        if (t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
        if (primary) {
            input.pointerDelta += p - input.pointerPosition;
            input.pointerPosition = p;
        }
    }
}

// SDL copies each touch into mouse events and, when asked, each click into touch events. Both
// come from one action of the player, which must count once: fingers drive the pointer here
// themselves, and a mouse is never a finger.
bool SynthesisedFromTouch(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return e.wheel.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

bool SynthesisedFromMouse(const SDL_Event& e) {
    return (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) &&
           e.tfinger.touchId == SDL_MOUSE_TOUCHID;
}

}  // namespace

bool ApplyPointerEvent(const SDL_Event& e, const WindowPixels& px, InputState& input) {
    if (SynthesisedFromTouch(e) || SynthesisedFromMouse(e))
        return true;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            const Vec2 p =
                ToPixels(px, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.pointerDelta += p - input.pointerPosition;
            input.pointerPosition = p;
            input.pointerInside = true;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            input.pointerPosition =
                ToPixels(px, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const int b = ButtonIndex(e.button.button);
            if (b < 0)
                return true;
            const auto i = static_cast<size_t>(b);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && !input.buttonHeld[i])
                input.buttonPressed[i] = true;
            if (!down && input.buttonHeld[i])
                input.buttonReleased[i] = true;
            input.buttonHeld[i] = down;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // "Natural scrolling" systems report the wheel turned the other way round.
            const float steps =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            input.scroll += steps;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(e.tfinger, px, input);
            return true;
        default:
            return false;
    }
}

}  // namespace facet::engine
