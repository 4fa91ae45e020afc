#include "engine/core/time.h"

#include <algorithm>

namespace facet::engine {

void Time::BeginFrame(double realSeconds) {
    State& s = state();
    // The previous frame's time is added now, so time() reads the start of this frame.
    s.scaledSinceStart += static_cast<double>(s.delta) * static_cast<double>(s.scale);
    s.realSinceStart += static_cast<double>(s.delta);
    if (s.fixedStep) {
        s.delta = *s.fixedStep;
    } else {
        s.delta =
            static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameSeconds)));
    }
    ++s.frames;
}

void Time::Reset() {
    const auto fixed = state().fixedStep;
    state() = State{};
    state().fixedStep = fixed;
}

}  // namespace facet::engine
