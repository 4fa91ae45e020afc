#pragma once
// The engine's main loop. Every frame: pump the platform's events into the input state, hand the
// input over, run the frame (the world's Step, which advances the frame clock, updates and
// renders), let the caller look at the drawn frame, and present it. A window follows the wall clock
// at a target frame rate (sleeping off the rest of each frame); offscreen and headless runs step
// time by a fixed amount (one frame at that rate) and never sleep. The target is read every frame
// (FrameRate::Target(), unless the options fix one), so a rate the game sets while running counts
// from the next frame on. Closing the window runs the pause hook (where the game saves) before the
// loop returns.

#include <chrono>
#include <functional>
#include <optional>

#include "engine/platform/input_state.h"
#include "engine/platform/platform.h"

namespace facet::engine {

struct AppHooks {
    std::function<void(const InputState&)> input;  // after the events of the frame were read
    // One frame that lasted `realSeconds` on the wall clock: advance the clock
    // (Time::BeginFrame; World::Step does it), update, render.
    std::function<void(double realSeconds)> frame;
    std::function<void(int frame)> afterRender;  // the drawn frame, before it is shown
    std::function<void()> pause;                 // going away: save what must survive
    std::function<void()> resume;
};

struct AppLoopOptions {
    // Frames a second; 0 or less: as fast as the display goes (off the wall clock, 60). Unset:
    // whatever FrameRate::Target() says at each frame.
    std::optional<int> targetFrameRate;
    // Seconds per frame when not in real time (and in real time when set).
    std::optional<float> fixedStep;
    int maxFrames = 0;  // 0: until quit
};

class AppLoop {
  public:
    AppLoop(Platform& platform, AppHooks hooks, AppLoopOptions options = {});
    // Runs until quit or maxFrames; returns the number of frames run.
    int Run();
    // The same loop driven from outside, one frame per call, for platforms whose frames are
    // called back by the system (the browser's animation frames): Begin() once, then Frame()
    // until it returns false, then End() (which runs the pause hook as on closing).
    void Begin();
    bool Frame();
    int End();
    // Ends the loop after the current frame (the pause hook runs as on closing).
    void RequestQuit() { quit_ = true; }
    const InputState& input() const { return input_; }

  private:
    int TargetFrameRate() const;

    Platform& platform_;
    AppHooks hooks_;
    AppLoopOptions options_;
    InputState input_;
    bool quit_ = false;
    // The state of a run between frames.
    std::optional<float> previousStep_;
    bool stepFollowsRate_ = false;
    std::chrono::steady_clock::time_point last_;
    int frames_ = 0;
    double lastWorkSeconds_ = 0.0;  // the last frame's own work, without the wait after it
    bool paused_ = false;
};

}  // namespace facet::engine
