/*
 * Runs the game frame by frame through the platform and the caller's hooks. Begin resets the state
 * of a run and may take over the global time step, Frame makes one pass, and End gives the step
 * back, so the three must be called in that order. Run does this itself and adds the pacing, which
 * a caller driving Frame from outside has to provide.
 */
#include "engine/platform/app_loop.h"

#include <chrono>
#include <thread>

#include "engine/core/frame_time_record.h"
#include "engine/core/time.h"
#include "engine/device/frame_rate.h"
#include "engine/render/graphics.h"

namespace facet::engine {

AppLoop::AppLoop(Platform& platform, AppHooks hooks, AppLoopOptions options)
    : platform_(platform), hooks_(std::move(hooks)), options_(options) {}

namespace {
// Off the wall clock a frame with no target still has to last something.
constexpr int kUntargetedStepRate = 60;
}  // namespace

int AppLoop::TargetFrameRate() const {
    return options_.targetFrameRate ? *options_.targetFrameRate : FrameRate::Target();
}

void AppLoop::Begin() {
    // Read before the override below, so that End can restore the step the caller had.
    previousStep_ = Time::fixedStep();
    if (options_.fixedStep)
        Time::SetFixedStep(options_.fixedStep);
    // A step the caller chose already stands; otherwise the loop steps by the target rate.
    stepFollowsRate_ = !options_.fixedStep && !platform_.realTime() && !previousStep_;
    last_ = std::chrono::steady_clock::now();
    frames_ = 0;
    lastWorkSeconds_ = 0.0;
    paused_ = false;
}

bool AppLoop::Frame() {
    // Begin does not clear quit_, so a RequestQuit made before the run ends it with no frame
    // drawn.
    if (quit_ || (options_.maxFrames > 0 && frames_ >= options_.maxFrames))
        return false;
    input_.BeginFrame();
    const PlatformEvents ev = platform_.PumpEvents(input_);
    if (ev.quitRequested)
        return false;
    // paused_ filters repeated reports, so each hook runs once per change. A pump that reports
    // both runs pause first, then resume.
    if (ev.paused && !paused_) {
        paused_ = true;
        if (hooks_.pause)
            hooks_.pause();
    }
    if (ev.resumed && paused_) {
        paused_ = false;
        if (hooks_.resume)
            hooks_.resume();
    }

    const int rate = TargetFrameRate();
    if (stepFollowsRate_)
        Time::SetFixedStep(1.0f / static_cast<float>(rate > 0 ? rate : kUntargetedStepRate));
    const auto now = std::chrono::steady_clock::now();
    const double realSeconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Both numbers belong to the previous frame: its length from start to start and the work done
    // in it. The first frame has no predecessor, so nothing is recorded.
    if (frames_ > 0)
        FrameTimeRecord::Instance().Record(realSeconds, lastWorkSeconds_);
    Graphics::SetScreenSize(platform_.width(), platform_.height());
    if (hooks_.input)
        hooks_.input(input_);
    if (hooks_.frame)
        hooks_.frame(realSeconds);
    // Counted before the hook, which therefore gets 1 for the first frame.
    ++frames_;
    if (hooks_.afterRender)
        hooks_.afterRender(frames_);
    platform_.Present();
    lastWorkSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
    return true;
}

int AppLoop::End() {
    // Leaving for good counts as going away: the game saves on pause.
    if (!paused_ && hooks_.pause)
        hooks_.pause();
    // A second End without a Begin between them does not run the pause hook again.
    paused_ = true;
    Time::SetFixedStep(previousStep_);
    return frames_;
}

int AppLoop::Run() {
    using Clock = std::chrono::steady_clock;
    const bool realTime = platform_.realTime();
    Begin();
    auto nextFrame = Clock::now();
    while (Frame()) {
        const int rate = TargetFrameRate();
        if (realTime && rate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate));
            // The deadline moves by whole periods rather than from the present moment, so small
            // delays do not add up. At 60 frames a second the period is about 16.7 ms; a frame up
            // to four periods late (67 ms) is caught up by skipping sleeps, and beyond that the
            // schedule restarts.
            nextFrame += period;
            const auto after = Clock::now();
            if (nextFrame > after)
                std::this_thread::sleep_until(nextFrame);
            else if (after - nextFrame > period * 4)
                nextFrame = after;  // far behind (a stall): do not race to catch up
        } else {
            nextFrame = Clock::now();  // unpaced: a later target counts from here
        }
    }
    return End();
}

}  // namespace facet::engine
