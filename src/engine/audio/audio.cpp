/*
 * Holds one process-wide driver and pause flag, which the static functions forward to; the flag is
 * stored beside the driver so that it survives a replacement.
 */
#include "engine/audio/audio.h"

#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace facet::engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioDriver> driver = std::make_unique<SilentAudioDriver>();
    bool paused = false;
};

AudioState& state() {
    // Built on first use, so a call made during static initialisation already finds a driver.
    static AudioState s;
    return s;
}

}  // namespace

AudioDriver& Audio::Driver() {
    return *state().driver;
}

void Audio::UseDriver(std::unique_ptr<AudioDriver> driver) {
    auto& s = state();
    s.driver = driver ? std::move(driver) : std::make_unique<SilentAudioDriver>();
    // A new driver has not heard of a pause switched on earlier, so it is told here.
    s.driver->SetPaused(s.paused);
}

SilentAudioDriver* Audio::Silent() {
    return dynamic_cast<SilentAudioDriver*>(state().driver.get());
}

void Audio::SetPaused(bool paused) {
    state().paused = paused;
    state().driver->SetPaused(paused);
}

bool Audio::IsPaused() {
    return state().paused;
}

void Audio::Update(double seconds) {
    state().driver->Update(seconds);
}

int Audio::AttachTo(World& world) {
    return world.AddHook(FramePhase::Routines,
                         [] { Update(static_cast<double>(Time::unscaledDeltaTime())); });
}

}  // namespace facet::engine
