#include "engine/device/vibration.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace facet::engine {

namespace {

struct VibrationState {
    int pulses = 0;
    Vibration::Observer observer;
    SDL_Haptic* haptic = nullptr;
    bool ownsSubsystem = false;
};

VibrationState& state() {
    static VibrationState s;
    return s;
}

}  // namespace

void Vibration::Vibrate() {
    auto& s = state();
    ++s.pulses;
    if (s.observer)
        s.observer(kPulseMilliseconds);
    if (s.haptic != nullptr && SDL_HapticRumblePlay(s.haptic, 0.6f, kPulseMilliseconds) != 0)
        Log::Info("vibration: rumble failed: {}", SDL_GetError());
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
    auto& s = state();
    if (s.haptic != nullptr)
        return true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
            return false;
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
        SDL_HapticClose(haptic);
    }
    Close();
    return false;
}

void Vibration::Close() {
    auto& s = state();
    if (s.haptic != nullptr) {
        SDL_HapticClose(s.haptic);
        s.haptic = nullptr;
    }
    if (s.ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        s.ownsSubsystem = false;
    }
}

}  // namespace facet::engine
