/*
 * Gathers pointer, touch, scroll and function key input as it arrives and turns it into one steady
 * picture per frame. The feeding methods only queue; BeginFrame clears the previous frame's
 * changes and applies the queue, so the getters agree with each other until the next frame.
 * ApplyFrame fills the same state from a ready-made InputState instead. A finger can also stand in
 * for the mouse, moving the pointer and holding button 0. All of it rests on one static
 * PointerState.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace facet::engine {
namespace {

// held lasts from frame to frame, while down, up, delta and scroll describe the current frame
// alone. The pending fields collect what arrives until a frame takes it over.
struct PointerState {
    std::vector<PointerEvent> pending;
    Vec2 position;
    Vec2 delta;
    std::array<bool, Input::kMouseButtons> held{};
    std::array<bool, Input::kMouseButtons> down{};
    std::array<bool, Input::kMouseButtons> up{};
    std::vector<Touch> touches;
    int primaryFinger = -1;  // the finger that stands in for the primary button, or -1
    float scroll = 0.0f;
    float scrollPending = 0.0f;
    std::array<bool, InputState::kFunctionKeys> functionKeyDown{};
    std::array<bool, InputState::kFunctionKeys> functionKeyPending{};
    int screenWidth = 1080;
    int screenHeight = 1920;
};

PointerState& state() {
    static PointerState s;
    return s;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

size_t Index(int button) {
    return static_cast<size_t>(button);
}

// The delta is summed, so several moves in one frame add up: x going from 10 to 15 and then to 12
// gives +5 and -3, a delta of 2.
void MovePointer(PointerState& s, Vec2 to) {
    s.delta += to - s.position;
    s.position = to;
}

void ApplyMouse(PointerState& s, const PointerEvent& e) {
    MovePointer(s, e.position);
    switch (e.type) {
        case PointerEvent::Type::Down:
            // The held test drops a repeated Down. A press and release within one frame leave held
            // false but set both down and up, so a quick click is still seen.
            if (ValidButton(e.button) && !s.held[Index(e.button)]) {
                s.held[Index(e.button)] = true;
                s.down[Index(e.button)] = true;
            }
            break;
        case PointerEvent::Type::Up:
            if (ValidButton(e.button) && s.held[Index(e.button)]) {
                s.held[Index(e.button)] = false;
                s.up[Index(e.button)] = true;
            }
            break;
        case PointerEvent::Type::Cancel:
            // A cancel releases each held button, whatever button the event names, and reports it
            // as up so that no press is left open.
            for (size_t b = 0; b < s.held.size(); ++b) {
                if (s.held[b]) {
                    s.held[b] = false;
                    s.up[b] = true;
                }
            }
            break;
        case PointerEvent::Type::Move:
            break;
    }
}

// Passes over touches that ended in this frame, as they stay listed until the next BeginFrame. The
// same finger id landing again therefore gets a new entry instead of changing the old one.
Touch* FindTouch(PointerState& s, int fingerId) {
    for (Touch& t : s.touches) {
        if (t.fingerId == fingerId && t.phase != Touch::Phase::Ended &&
            t.phase != Touch::Phase::Canceled)
            return &t;
    }
    return nullptr;
}

void ApplyFinger(PointerState& s, const PointerEvent& e) {
    Touch* touch = FindTouch(s, e.id);
    const bool primary = e.id == s.primaryFinger;
    switch (e.type) {
        case PointerEvent::Type::Down:
            if (touch == nullptr) {
                s.touches.push_back(Touch{e.id, e.position, Vec2{}, Touch::Phase::Began});
                // A finger landing elsewhere is a jump, not a movement: no delta.
                if (s.primaryFinger < 0 && !s.held[0]) {
                    // The role is free only while no finger has it and button 0 is not held. A
                    // second finger gets its own touch but leaves the pointer alone.
                    s.primaryFinger = e.id;
                    s.position = e.position;
                    s.held[0] = true;
                    s.down[0] = true;
                }
                return;
            }
            [[fallthrough]];  // a repeated down is a move
        case PointerEvent::Type::Move:
            if (touch != nullptr) {
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // A touch that began in this frame stays Began even if it moves, so its start is
                // not hidden; the movement still shows in deltaPosition.
                if (touch->phase != Touch::Phase::Began)
                    touch->phase = Touch::Phase::Moved;
            }
            if (primary)
                MovePointer(s, e.position);
            return;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (touch != nullptr) {
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // This replaces even Began, so a tap that starts and ends within one frame is
                // listed once, as Ended or Canceled.
                touch->phase =
                    e.type == PointerEvent::Type::Up ? Touch::Phase::Ended : Touch::Phase::Canceled;
            }
            if (primary) {
                MovePointer(s, e.position);
                s.held[0] = false;
                s.up[0] = true;
                // Other fingers already down do not inherit the role; it waits for the next one to
                // land.
                s.primaryFinger = -1;
            }
            return;
    }
}

}  // namespace

void Input::Feed(const PointerEvent& event) {
    state().pending.push_back(event);
}

void Input::SetScreenSize(int width, int height) {
    state().screenWidth = std::max(1, width);
    state().screenHeight = std::max(1, height);
}

void Input::BeginFrame() {
    PointerState& s = state();
    // A key press is visible for one frame: it moves from pending to down here and is gone at the
    // next call unless pressed again.
    s.functionKeyDown = s.functionKeyPending;
    s.functionKeyPending = {};
    s.scroll = s.scrollPending;
    s.scrollPending = 0.0f;
    // The old delta and button changes have to go before the queue is applied, because the events
    // below set them anew.
    s.delta = {};
    s.down.fill(false);
    s.up.fill(false);
    // Finished touches stayed readable for the frame they ended in and are removed now.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& t : s.touches) {
        // Stationary holds unless an event below changes it, so a finger that sends nothing reads
        // as resting.
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }
    for (const PointerEvent& e : s.pending) {
        if (e.id == PointerEvent::kMouseId)
            ApplyMouse(s, e);
        else
            ApplyFinger(s, e);
    }
    s.pending.clear();
}

// Queued pointer events are dropped in favour of the given frame, but pending scroll and function
// keys are merged in: a frame scroll of 1 with 2 pending gives 3.
void Input::ApplyFrame(const InputState& frame, int screenWidth, int screenHeight) {
    PointerState& s = state();
    SetScreenSize(screenWidth, screenHeight);
    s.pending.clear();
    s.position = frame.pointerPosition;
    s.delta = frame.pointerDelta;
    for (size_t b = 0; b < s.held.size(); ++b) {
        s.held[b] = frame.buttonHeld[b];
        s.down[b] = frame.buttonPressed[b];
        s.up[b] = frame.buttonReleased[b];
    }
    s.touches.clear();
    for (const TouchPoint& t : frame.touches) {
        // The phase is converted by its number, so the phases of TouchPoint and Touch must keep
        // the same order.
        s.touches.push_back(Touch{static_cast<int>(t.id), t.position, t.delta,
                                  static_cast<Touch::Phase>(static_cast<int>(t.phase))});
    }
    // Held buttons come from the frame here, so no finger is left tied to button 0.
    s.primaryFinger = -1;
    s.scroll = frame.scroll + s.scrollPending;
    s.scrollPending = 0.0f;
    for (size_t k = 0; k < s.functionKeyDown.size(); ++k)
        s.functionKeyDown[k] = frame.functionKeyPressed[k] || s.functionKeyPending[k];
    s.functionKeyPending = {};
}

float Input::mouseScrollDelta() {
    return state().scroll;
}

void Input::FeedScroll(float steps) {
    state().scrollPending += steps;
}

bool Input::GetFunctionKeyDown(int n) {
    if (n < 1 || n > InputState::kFunctionKeys)
        return false;
    // Function keys count from 1, so key 1 sits at index 0.
    return state().functionKeyDown[static_cast<size_t>(n - 1)];
}

void Input::PressFunctionKey(int n) {
    if (n >= 1 && n <= InputState::kFunctionKeys)
        state().functionKeyPending[static_cast<size_t>(n - 1)] = true;
}

void Input::Reset() {
    PointerState& s = state();
    // The screen size describes the window rather than input, so it survives the reset; otherwise
    // GetAxis would scale by the default height.
    const int w = s.screenWidth;
    const int h = s.screenHeight;
    s = PointerState{};
    s.screenWidth = w;
    s.screenHeight = h;
}

Vec2 Input::mousePosition() {
    return state().position;
}

Vec2 Input::mouseDelta() {
    return state().delta;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && state().held[Index(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && state().down[Index(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && state().up[Index(button)];
}

float Input::GetAxis(std::string_view name) {
    // Both axes are scaled by the height, so equal pixel distances give equal values in either
    // direction, and a move across the full height gives kAxisUnitsPerScreenHeight. SetScreenSize
    // keeps the divisor at 1 or more.
    const float unitsPerPixel =
        kAxisUnitsPerScreenHeight / static_cast<float>(state().screenHeight);
    if (name == "Mouse X")
        return state().delta.x * unitsPerPixel;
    if (name == "Mouse Y")
        return state().delta.y * unitsPerPixel;
    return 0.0f;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

// The span looks straight into the live list, so it must not be kept past the next BeginFrame,
// ApplyFrame or Reset.
std::span<const Touch> Input::touches() {
    return state().touches;
}

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    // An index outside the list gives a default Touch; the sign is tested first because a negative
    // value would turn huge in the cast.
    if (index < 0 || static_cast<size_t>(index) >= t.size())
        return {};
    return t[static_cast<size_t>(index)];
}

}  // namespace facet::engine
