// The main loop on a scripted platform: frames run in order with the drawn frame seen before it
// is shown, time steps by a fixed amount off the wall clock, and going away (closing, or the
// last frame of a screenshot run) runs the pause hook exactly once.

#include "engine/platform/app_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/frame_rate.h"
#include "engine/render/null_backend.h"

namespace facet::engine {
namespace {

class ScriptedPlatform final : public Platform {
  public:
    std::vector<PlatformEvents> script;  // events of frame i (missing: none)
    std::vector<std::string>* log = nullptr;
    int pumps = 0;

    const char* name() const override { return "scripted"; }
    RenderBackend& renderer() override { return backend_; }
    PlatformEvents PumpEvents(InputState& input) override {
        const auto i = static_cast<size_t>(pumps++);
        if (i == 1)
            input.buttonPressed[0] = true;  // a click arriving in the second frame
        return i < script.size() ? script[i] : PlatformEvents{};
    }
    void Present() override { log->push_back("present"); }
    int width() const override { return 90; }
    int height() const override { return 160; }
    bool realTime() const override { return false; }

  private:
    NullBackend backend_;
};

struct LoopTest : ::testing::Test {
    std::vector<std::string> log;
    ScriptedPlatform platform;
    AppHooks hooks;

    void SetUp() override {
        FrameRate::SetTarget(-1);
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
        platform.log = &log;
        hooks.input = [this](const InputState& in) {
            if (in.buttonPressed[0])
                log.push_back("click");
        };
        hooks.frame = [this](double real) {
            Time::BeginFrame(real);
            log.push_back("frame " + std::to_string(Time::frameCount()));
        };
        hooks.afterRender = [this](int n) { log.push_back("drawn " + std::to_string(n)); };
        hooks.pause = [this] { log.push_back("pause"); };
        hooks.resume = [this] { log.push_back("resume"); };
    }
    void TearDown() override { FrameRate::SetTarget(-1); }
};

TEST_F(LoopTest, RunsTheFramesThenPausesOnTheWayOut) {
    AppLoopOptions o;
    o.maxFrames = 2;
    EXPECT_EQ(AppLoop(platform, hooks, o).Run(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "drawn 1", "present", "click", "frame 2",
                                             "drawn 2", "present", "pause"}));
}

TEST_F(LoopTest, OffTheWallClockTimeStepsByTheFrameRate) {
    std::vector<float> deltas;
    hooks.frame = [&](double real) {
        Time::BeginFrame(real);
        deltas.push_back(Time::deltaTime());
    };
    AppLoopOptions o;
    o.maxFrames = 3;
    o.targetFrameRate = 30;
    AppLoop(platform, hooks, o).Run();
    ASSERT_EQ(deltas.size(), 3u);
    for (float d : deltas)
        EXPECT_FLOAT_EQ(d, 1.0f / 30.0f);
    EXPECT_FALSE(Time::fixedStep().has_value());  // restored afterwards
}

// The game asks for its rate when its controller is made, which is after the loop was set up:
// the step has to follow the rate asked for at each frame, and a rate in the options wins.
TEST_F(LoopTest, TheStepFollowsTheRateTheGameAsksForFromTheNextFrame) {
    std::vector<float> deltas;
    hooks.frame = [&](double real) {
        Time::BeginFrame(real);
        deltas.push_back(Time::deltaTime());
        FrameRate::SetTarget(Time::frameCount() == 1 ? 30 : 0);
    };
    AppLoopOptions o;
    o.maxFrames = 3;
    AppLoop(platform, hooks, o).Run();
    EXPECT_EQ(deltas, (std::vector<float>{1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 60.0f}));

    deltas.clear();
    o.targetFrameRate = 20;
    AppLoop(platform, hooks, o).Run();
    EXPECT_EQ(deltas, (std::vector<float>{1.0f / 20.0f, 1.0f / 20.0f, 1.0f / 20.0f}));
    EXPECT_FALSE(Time::fixedStep().has_value());
}

TEST_F(LoopTest, AFixedStepChosenBeforeStandsAndOptionsOverrideIt) {
    std::vector<float> deltas;
    hooks.frame = [&](double real) {
        Time::BeginFrame(real);
        deltas.push_back(Time::deltaTime());
    };
    Time::SetFixedStep(0.5f);
    AppLoopOptions o;
    o.maxFrames = 1;
    AppLoop(platform, hooks, o).Run();
    o.fixedStep = 0.25f;
    AppLoop(platform, hooks, o).Run();
    EXPECT_EQ(deltas, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(Time::fixedStep(), 0.5f);
    Time::SetFixedStep(std::nullopt);
}

TEST_F(LoopTest, ClosingStopsBeforeTheFrameAndPausesOnce) {
    platform.script.resize(3);
    platform.script[2].quitRequested = true;
    AppLoopOptions o;
    EXPECT_EQ(AppLoop(platform, hooks, o).Run(), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pause"), 1);
    EXPECT_EQ(log.back(), "pause");
}

TEST_F(LoopTest, MinimisingPausesRestoringResumesAndAPausedExitDoesNotPauseTwice) {
    platform.script.resize(4);
    platform.script[0].paused = true;
    platform.script[1].paused = true;  // repeated: still one pause
    platform.script[2].resumed = true;
    platform.script[3].paused = true;
    AppLoopOptions o;
    o.maxFrames = 4;
    AppLoop(platform, hooks, o).Run();
    std::vector<std::string> lifecycle;
    for (const std::string& s : log) {
        if (s == "pause" || s == "resume")
            lifecycle.push_back(s);
    }
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"pause", "resume", "pause"}));
}

}  // namespace
}  // namespace facet::engine
