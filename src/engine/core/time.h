#pragma once
// The frame clock the whole game reads: scaled and unscaled frame time, time scale, frame count
// and time since start. The main loop advances it once per frame. In fixed-step mode (tests,
// headless play, the simulator) every frame lasts exactly the fixed step, whatever the wall clock.

#include <optional>

namespace facet::engine {

class Time {
  public:
    // Seconds of the current frame, multiplied by the time scale.
    static float deltaTime() { return state().delta * state().scale; }
    static float unscaledDeltaTime() { return state().delta; }
    static float timeScale() { return state().scale; }
    static void SetTimeScale(float scale) { state().scale = scale < 0.0f ? 0.0f : scale; }
    // Number of frames begun since start (0 before the first frame).
    static int frameCount() { return state().frames; }
    // Scaled seconds since start, at the beginning of the current frame.
    static double time() { return state().scaledSinceStart; }
    // Unscaled seconds since start.
    static double realtimeSinceStartup() { return state().realSinceStart; }

    static void SetFixedStep(std::optional<float> seconds) { state().fixedStep = seconds; }
    static std::optional<float> fixedStep() { return state().fixedStep; }
    // Begins a frame that lasted `realSeconds` on the wall clock (ignored in fixed-step mode).
    // Long stalls are capped so a paused debugger does not fling everything off screen.
    static void BeginFrame(double realSeconds);
    // Back to the state at start: for tests and for a fresh headless run.
    static void Reset();

    static constexpr float kMaxFrameSeconds = 0.1f;

  private:
    struct State {
        float delta = 0.0f;
        float scale = 1.0f;
        int frames = 0;
        double scaledSinceStart = 0.0;
        double realSinceStart = 0.0;
        std::optional<float> fixedStep;
    };
    // In the header: every cube and pen reads the frame's time and count every frame.
    static State& state() { return state_; }
    static State state_;
};

inline Time::State Time::state_{};

}  // namespace facet::engine
