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

void OnFinger(const SDL_TouchFingerEvent& f, const WindowPixels& px, InputState& input) {
    // Finger positions come normalised to 0..1 of the window, y down.
    const Vec2 p{f.x * static_cast<float>(px.drawableWidth),
                 (1.0f - f.y) * static_cast<float>(px.drawableHeight)};
    TouchPoint* t = nullptr;
    for (TouchPoint& existing : input.touches) {
        if (existing.id == f.fingerId)
            t = &existing;
    }
    if (f.type == SDL_FINGERDOWN) {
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
    if (f.type == SDL_FINGERUP)
        t->phase = TouchPhase::Ended;
    else if (f.type == SDL_FINGERMOTION && t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
}

}  // namespace

bool ApplyPointerEvent(const SDL_Event& e, const WindowPixels& px, InputState& input) {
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
