#pragma once
// One short vibration pulse. On the desktop it rumbles the first haptic device SDL finds (a
// game pad) once the window backend has called UseSdlHaptics(); otherwise nothing is felt.
// Every pulse is counted and handed to an installed observer, so tests can check that one was
// asked for.

#include <functional>

namespace facet::engine {

class Vibration {
  public:
    static constexpr int kPulseMilliseconds = 80;

    static void Vibrate();
    static int PulseCount();

    // Called with the length of each pulse in milliseconds; empty removes it. Returns the
    // previous observer.
    using Observer = std::function<void(int milliseconds)>;
    static Observer SetObserver(Observer observer);
    static void ResetCount();

    // Opens the first SDL haptic device that can rumble; false (nothing changes) when there is
    // none. Close() gives it back.
    static bool UseSdlHaptics();
    static void Close();

  private:
    // What makes the pulse felt, one per platform (an SDL rumble, navigator.vibrate); the
    // counting and the observer around it are the same everywhere.
    static void Play(int milliseconds);
};

}  // namespace facet::engine
