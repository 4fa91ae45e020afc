// Vibration in the browser: navigator.vibrate where the browser has it (phones), nothing
// elsewhere.

#include <emscripten/emscripten.h>

#include "engine/device/vibration.h"

namespace facet::engine {

namespace {

// clang-format off
EM_JS(void, facet_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function")
        navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void Vibration::Play(int milliseconds) {
    facet_vibrate(milliseconds);
}

bool Vibration::UseSdlHaptics() {
    return false;  // the browser has no game-pad rumble the game could reach
}

void Vibration::Close() {}

}  // namespace facet::engine
