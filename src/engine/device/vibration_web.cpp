// Vibration in the browser: navigator.vibrate where the browser has it (phones), nothing
// elsewhere. Pulses are counted and observed as on the desktop.

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/device/vibration.h"

namespace facet::engine {

namespace {

struct VibrationState {
    int pulses = 0;
    Vibration::Observer observer;
};

VibrationState& state() {
    static VibrationState s;
    return s;
}

// clang-format off
EM_JS(void, facet_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function")
        navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void Vibration::Vibrate() {
    auto& s = state();
    ++s.pulses;
    if (s.observer)
        s.observer(kPulseMilliseconds);
    facet_vibrate(kPulseMilliseconds);
}

int Vibration::PulseCount() {
    return state().pulses;
}

Vibration::Observer Vibration::SetObserver(Observer observer) {
    std::swap(state().observer, observer);
    return observer;
}

void Vibration::ResetCount() {
    state().pulses = 0;
}

bool Vibration::UseSdlHaptics() {
    return false;  // the browser has no game-pad rumble the game could reach
}

void Vibration::Close() {}

}  // namespace facet::engine
