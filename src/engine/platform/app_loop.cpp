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

int AppLoop::Run() {
    using Clock = std::chrono::steady_clock;
    const bool realTime = platform_.realTime();
    const std::optional<float> previousStep = Time::fixedStep();
    if (options_.fixedStep)
        Time::SetFixedStep(options_.fixedStep);
    // A step the caller chose already stands; otherwise the loop steps by the target rate.
    const bool stepFollowsRate = !options_.fixedStep && !realTime && !previousStep;

    auto last = Clock::now();
    auto nextFrame = last;
    double lastWorkSeconds = 0.0;
    int frames = 0;
    bool paused = false;
    while (!quit_ && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
        input_.BeginFrame();
        const PlatformEvents ev = platform_.PumpEvents(input_);
        if (ev.quitRequested)
            break;
        if (ev.paused && !paused) {
            paused = true;
            if (hooks_.pause)
                hooks_.pause();
        }
        if (ev.resumed && paused) {
            paused = false;
            if (hooks_.resume)
                hooks_.resume();
        }

        const int rate = TargetFrameRate();
        if (stepFollowsRate)
            Time::SetFixedStep(1.0f / static_cast<float>(rate > 0 ? rate : kUntargetedStepRate));
        const auto now = Clock::now();
        const double realSeconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frames > 0)
            FrameTimeRecord::Instance().Record(realSeconds, lastWorkSeconds);
        Graphics::SetScreenSize(platform_.width(), platform_.height());
        if (hooks_.input)
            hooks_.input(input_);
        if (hooks_.frame)
            hooks_.frame(realSeconds);
        ++frames;
        if (hooks_.afterRender)
            hooks_.afterRender(frames);
        platform_.Present();
        lastWorkSeconds = std::chrono::duration<double>(Clock::now() - now).count();

        if (realTime && rate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate));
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
    // Leaving for good counts as going away: the game saves on pause.
    if (!paused && hooks_.pause)
        hooks_.pause();
    Time::SetFixedStep(previousStep);
    return frames;
}

}  // namespace facet::engine
