#pragma once
// The engine's sound service: the driver in use and the global pause. Until the window backend
// installs a device driver, sounds go to a silent driver (headless runs and tests).
//
// The global pause is the listener's: while it is on nothing is heard, every voice holds where
// it is, and sounds started meanwhile begin held. The game switches it from the player's sound
// setting.

#include <memory>

#include "engine/audio/audio_driver.h"
#include "engine/audio/silent_audio_driver.h"

namespace facet::engine {

class World;

class Audio {
  public:
    static AudioDriver& Driver();
    // Replaces the driver (empty: a fresh silent one); the pause carries over. Voices of the
    // old driver end with it.
    static void UseDriver(std::unique_ptr<AudioDriver> driver);
    // The driver when it is the silent one (tests read its plays), else null.
    static SilentAudioDriver* Silent();

    static void SetPaused(bool paused);
    static bool IsPaused();

    // Once a frame with the real (unscaled) seconds of the frame.
    static void Update(double seconds);
    // Calls Update every frame of `world` (in its routines phase, with the unscaled frame
    // time: a time scale of 0 does not stop sounds). Returns the hook id.
    static int AttachTo(World& world);
};

}  // namespace facet::engine
