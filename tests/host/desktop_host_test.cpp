/*
 * Runs the desktop host's sponsor breaks from the button press to the reward. A request goes from
 * the sender through the installed host, which pauses the game, counts down on the overlay as the
 * world steps, resumes the game and reports the key to the receiver, which runs the registered
 * callback. The fixture fixes the frame length and installs the host before it loads the scene.
 * Further tests drive a DesktopHost without a world, or take the path on which there is no host at
 * all.
 */
#include "host/desktop_host.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "engine/core/time.h"
#include "host/host_setup.h"
#include "support/log_capture.h"

namespace facet::test {
namespace {

// Fixed frame length, which makes the number of steps for a given time predictable.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the game controller: a pause stops game time, as the real one does.
class PauseRecorder : public engine::Component {
  public:
    // One entry for each notification, true for a pause and false for a resume, so order and
    // repeats can be checked.
    std::vector<bool> calls;

  protected:
    void OnApplicationPause(bool paused) override {
        calls.push_back(paused);
        // Changing the time scale lets the tests prove that the countdown does not depend on game
        // time.
        engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    }
};

// The whole desktop run: the host installed as `--host desktop` does it, a scene with the
// bridge and a game controller stand-in, frames of 1/60 s.
class DesktopHostTest : public BridgeTest {
  protected:
    // BridgeTest's constructor has already cleared the static host state, so the factory installed
    // here stays in force. It is in place before the scene brings in the sender that uses it.
    DesktopHostTest() {
        engine::Time::SetFixedStep(kFrame);
        engine::Time::Reset();
        desktop = InstallHost("desktop", world);
        desktop->SetOverlay(overlay);
        world.LoadScene("Main", [this](engine::World& w) {
            w.CreateNode("Bridge")->AddComponent<SendMsgAndroidUtil>();
            w.CreateNode("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
            controller = w.CreateNode("GameController")->AddComponent<PauseRecorder>();
        });
        // One frame passes before any test presses a button, so the scene's components have been
        // through a step.
        world.Step();
    }
    // The clock settings are global and would otherwise carry over into later tests.
    ~DesktopHostTest() override {
        engine::Time::SetFixedStep(std::nullopt);
        engine::Time::Reset();
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 4.5 s gives 270 frames even if the float
        // quotient falls slightly below that.
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames)
            world.Step();
    }

    std::shared_ptr<DesktopHost> desktop;
    std::shared_ptr<HeadlessSponsorBreakOverlay> overlay =
        std::make_shared<HeadlessSponsorBreakOverlay>();
    // Points to a component held by the scene, so it is valid only while that scene lives.
    PauseRecorder* controller = nullptr;
};

TEST_F(DesktopHostTest, ABreakPausesCountsDownThenResumesAndGrantsTheSameKey) {
    int granted = 0;
    sender().ClickWatchAdBtn("DoubleIt", [&] { ++granted; });
    EXPECT_TRUE(desktop->breakRunning());
    EXPECT_EQ(desktop->currentKey(), "RewardDoubleIt");
    EXPECT_EQ(controller->calls, std::vector<bool>{true});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(overlay->visible);

    // The world is stepped for 4.5 s while this value stays put, so the break must be counting in
    // unscaled time.
    const double gameTime = engine::Time::time();
    RunSeconds(4.5f);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(engine::Time::time(), gameTime);  // game time stood still
    // Each number is shown once, rounded up: with half a second left the overlay still says 1.
    EXPECT_EQ(overlay->shown, (std::vector<int>{5, 4, 3, 2, 1}));

    LogCapture log;
    // Brings the total to 5.1 s, just past the end of the break.
    RunSeconds(0.6f);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("有参奖励发放!"));
    EXPECT_FALSE(desktop->breakRunning());
    EXPECT_FALSE(overlay->visible);
    EXPECT_EQ(overlay->hides, 1);
    EXPECT_EQ(controller->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Twice the length of a break passes to show that the reward is not granted again.
    RunSeconds(10.0f);
    EXPECT_EQ(granted, 1);
}

TEST_F(DesktopHostTest, ClosingEarlyResumesWithoutAReward) {
    int granted = 0;
    sender().ClickWatchAdBtn("DoubleSellPicture", [&] { ++granted; });
    RunSeconds(2.0f);
    // Closed after two of the five seconds: the game resumes, but no key is reported.
    overlay->Close();
    EXPECT_FALSE(desktop->breakRunning());
    EXPECT_FALSE(overlay->visible);
    EXPECT_EQ(controller->calls, (std::vector<bool>{true, false}));
    RunSeconds(10.0f);
    EXPECT_EQ(granted, 0);

    // The button works again afterwards.
    sender().ClickWatchAdBtn("DoubleSellPicture", [] {});
    // The callback just passed is empty, yet granted becomes 1. The first callback registered for
    // this type is still there and is the one that runs.
    RunSeconds(5.1f);
    EXPECT_EQ(granted, 1);
}

TEST_F(DesktopHostTest, RequestsDuringABreakWaitTheirTurnAndRepeatsAreDropped) {
    std::vector<std::string> granted;
    sender().ClickWatchAdBtn("DoubleMoneyBtn", [&] { granted.push_back("money"); });
    RunSeconds(1.0f);
    // The first repeat matches the running break and the one below matches the waiting request.
    // Both are dropped, which leaves one waiting.
    sender().ClickWatchAdBtn("DoubleMoneyBtn", [] {});
    sender().ClickWatchAdBtn("DoubleSpeedBtn", [&] { granted.push_back("speed"); });
    sender().ClickWatchAdBtn("DoubleSpeedBtn", [] {});
    EXPECT_EQ(desktop->waiting(), 1u);

    // 1.0 + 4.1 = 5.1 s, so the first break has just ended and the second is about 0.1 s old.
    RunSeconds(4.1f);
    EXPECT_EQ(granted, std::vector<std::string>{"money"});
    EXPECT_TRUE(desktop->breakRunning());  // the speed break follows at once
    EXPECT_EQ(desktop->currentKey(), "RewardDoubleSpeedBtn");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    RunSeconds(5.1f);
    EXPECT_EQ(granted, (std::vector<std::string>{"money", "speed"}));
    // The resume of the first break is delivered before the pause of the second, although no frame
    // of play lies between them.
    EXPECT_EQ(controller->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DesktopHostTest, ClosingOneBreakStartsTheNextWaitingOne) {
    std::vector<std::string> granted;
    sender().ClickWatchAdBtn("OnPack1", [&] { granted.push_back("pack1"); });
    sender().ClickWatchAdBtn("OnPack2", [&] { granted.push_back("pack2"); });
    // Closing gives up only the running break. The waiting one starts within this call and is
    // later granted on its own.
    overlay->Close();
    EXPECT_EQ(desktop->currentKey(), "RewardOnPack2");
    RunSeconds(5.1f);
    EXPECT_EQ(granted, std::vector<std::string>{"pack2"});
}

TEST_F(DesktopHostTest, UsageEventsGoToTheLogOnly) {
    LogCapture log;
    sender().ClickStartGameBtn();
    sender().ClickOpenUIBtn("ShopPanel", true);
    EXPECT_TRUE(log.Contains("StartGame"));
    EXPECT_TRUE(log.Contains("OpenShopPanel"));
    EXPECT_FALSE(desktop->breakRunning());
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(DesktopHostTest, AnOverlayGivenDuringABreakShowsItAtOnce) {
    // A break can run without an overlay: the request below is accepted and counts down unseen.
    desktop->SetOverlay(nullptr);
    sender().ClickWatchAdBtn("DoubleIt", [] {});
    RunSeconds(2.5f);
    auto late = std::make_shared<HeadlessSponsorBreakOverlay>();
    desktop->SetOverlay(late);
    // 5 - 2.5 leaves 2.5 s, rounded up to 3. The late overlay gets the current number, not the
    // ones it missed.
    EXPECT_EQ(late->shown, std::vector<int>{3});
    overlay->Close();  // the old overlay no longer controls the break
    EXPECT_TRUE(desktop->breakRunning());
    late->Close();
    EXPECT_FALSE(desktop->breakRunning());
}

TEST(DesktopHostClock, IgnoresStepsThatAreNotForward) {
    std::vector<std::string> reported;
    // Built with its own report callback, so the host can be ticked without a world or a bridge.
    DesktopHost host([&](const std::string& key) { reported.push_back(key); });
    host.invoke("RewardDoubleIt");
    // Each value would spoil the countdown if it were subtracted: -10 would lengthen it, infinity
    // would end it at once and NaN would stick.
    for (float bad : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
        host.Tick(bad);
    EXPECT_EQ(host.secondsLeft(), DesktopHost::kBreakSeconds);
    host.Tick(5.0f);
    EXPECT_EQ(reported, std::vector<std::string>{"RewardDoubleIt"});
}

// Uses the plain bridge fixture, so no desktop host is installed beforehand.
class NoHostTest : public BridgeTest {};

TEST_F(NoHostTest, HostNoneTakesTheMissingHostPath) {
    EXPECT_EQ(InstallHost("none", world), nullptr);
    BuildScene("Main");
    LogCapture log;
    bool granted = false;
    sender().ClickWatchAdBtn("DoubleIt", [&] { granted = true; });
    sender().ClickStartGameBtn();
    EXPECT_TRUE(log.ContainsError("JavaObject异常"));
    EXPECT_EQ(SendMsgAndroidUtil::javaObj(), nullptr);
    EXPECT_EQ(sender().actDict(), nullptr);
    // Ten seconds of frames, twice the length of a break, during which nothing may grant the
    // reward. The step is passed explicitly because this fixture sets no fixed one.
    for (int i = 0; i < 600; ++i)
        world.Step(kFrame);
    receiver().GetAndroidMsg("RewardDoubleIt");
    EXPECT_FALSE(granted);
    EXPECT_TRUE(log.ContainsError("参数异常或未注册Action:RewardDoubleIt"));
}

// Making the factory succeeds for any of these names, and only calling it throws. The name is
// case-sensitive: "Desktop" is not "desktop".
TEST_F(NoHostTest, AnUnknownHostNameFailsLikeAMissingHost) {
    auto desktop = std::make_shared<DesktopHost>();
    for (const char* name : {"android", "", "Desktop"}) {
        HostObjectFactory factory = MakeHostObjectFactory(name, desktop);
        EXPECT_ANY_THROW(factory(SendMsgAndroidUtil::JavaClassStr)) << name;
    }
    EXPECT_EQ(MakeHostObjectFactory("desktop", desktop)(SendMsgAndroidUtil::JavaClassStr), desktop);
}

}  // namespace
}  // namespace facet::test
