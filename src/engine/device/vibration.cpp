/*
 * Plays vibration pulses on an SDL haptic device kept in one shared state. UseSdlHaptics finds and
 * opens the device, Play does nothing until one is held, and Close releases what was opened.
 */
#include "engine/device/vibration.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace facet::engine {

namespace {

struct VibrationState {
    SDL_Haptic* haptic = nullptr;
    bool ownsSubsystem = false;
};

VibrationState& state() {
    static VibrationState s;
    return s;
}

}  // namespace

void Vibration::Play(int milliseconds) {
    auto& s = state();
    if (s.haptic != nullptr &&
        SDL_HapticRumblePlay(s.haptic, 0.6f, static_cast<Uint32>(milliseconds)) != 0)
        Log::Info("vibration: rumble failed: {}", SDL_GetError());
}

bool Vibration::UseSdlHaptics() {
    auto& s = state();
    if (s.haptic != nullptr)
        return true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
            return false;
        // Noted so that Close shuts the subsystem down only if it was started here.
        s.ownsSubsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr)
            continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            s.haptic = haptic;
            Log::Info("vibration: using {}",
                      SDL_HapticName(i) ? SDL_HapticName(i) : "a haptic device");
            return true;
        }
        // A device that cannot rumble is given back before the next one is tried.
        SDL_HapticClose(haptic);
    }
    // No device was kept, so this just undoes a subsystem start made above.
    Close();
    return false;
}

void Vibration::Close() {
    auto& s = state();
    if (s.haptic != nullptr) {
        // The device has to be closed before its subsystem quits. Clearing the pointer and the
        // flag makes a repeated Close harmless and lets UseSdlHaptics start afresh.
        SDL_HapticClose(s.haptic);
        s.haptic = nullptr;
    }
    if (s.ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        s.ownsSubsystem = false;
    }
}

}  // namespace facet::engine
