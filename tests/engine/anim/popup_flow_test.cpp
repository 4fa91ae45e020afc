// The interface's shared patterns, played end to end on the engine: a popup that opens with
// "popup_show" and closes with "popup_hide" followed by a delayed deactivation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "anim_fixture.h"
#include "engine/anim/animator.h"

namespace facet::engine::test {
namespace {

// Builds a two-key clip for the child path "Content": the uniform scale runs from one value at 0
// to the other at the clip's length, so a 0.2 s clip from 0 to 1 stands at 0.5 after 0.1 s.
std::shared_ptr<AnimationClip> ContentScale(float length, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->tracks.push_back(
        AnimationTrack::Vector("Content", AnimProperty::LocalScale,
                               {{0.0f, Vec3::One() * from}, {length, Vec3::One() * to}}));
    return clip;
}

// Delayed calls as the game controller makes them: a positive delay waits scaled seconds, zero
// waits for the end of the frame.
struct Controller : Component {
    // Both parameters are taken by value because the coroutine keeps them in its frame across the
    // wait; a reference to the caller's callback could dangle by the time it runs.
    Routine WaitAndCallRoutine(float seconds, std::function<void()> callback) {
        if (seconds > 0.0f)
            co_await WaitSeconds{seconds};
        else
            co_await EndOfFrame{};
        callback();
    }
    void WaitAndCall(float seconds, std::function<void()> callback) {
        StartRoutine(WaitAndCallRoutine(seconds, std::move(callback)));
    }
};

// Both pointers must be set before Show or Hide, which use them unchecked.
struct Popup : Component {
    Controller* controller = nullptr;
    Animator* animator = nullptr;
    void Show() {
        node()->SetActive(true);
        // Zeroed at once, so that the content does not stand at its old size until the animator's
        // first step.
        node()->Find("Content")->SetLocalScale(Vec3::Zero());
        animator->Play("popup_show");
    }
    void Hide() {
        animator->Play("popup_hide");
        // The 0.3 s delay outlasts the 0.2 s hide clip, so the node is switched off only after the
        // shrink is done. The routine runs on the controller, and the captured popup has to live
        // until it fires.
        controller->WaitAndCall(0.3f, [this] { node()->SetActive(false); });
    }
};

TEST_F(AnimTest, PopupOpensClosesAndDeactivatesAfterItsDelay) {
    auto* controller = world.CreateNode("GameController")->AddComponent<Controller>();
    Node* popupNode = world.CreateNode("RewardPopup");
    popupNode->CreateChild("Content");
    auto* popup = popupNode->AddComponent<Popup>();
    popup->controller = controller;
    popup->animator = popupNode->AddComponent<Animator>();
    popup->animator->AddState("popup_idle", nullptr);
    popup->animator->AddState("popup_show", ContentScale(0.2f, 0.0f, 1.0f));
    popup->animator->AddState("popup_hide", ContentScale(0.2f, 1.0f, 0.0f));
    popupNode->SetActive(false);

    popup->Show();
    EXPECT_EQ(popupNode->Find("Content")->localScale(), Vec3::Zero());
    Steps(1);
    ExpectNear(popupNode->Find("Content")->localScale(), Vec3::One() * 0.5f);
    Steps(2);
    EXPECT_EQ(popupNode->Find("Content")->localScale(), Vec3::One());

    popup->Hide();
    Steps(2);
    EXPECT_EQ(popupNode->Find("Content")->localScale(), Vec3::Zero());
    EXPECT_TRUE(popupNode->activeSelf());
    Steps(1);
    EXPECT_FALSE(popupNode->activeSelf());
}

TEST_F(AnimTest, ZeroDelayCallRunsAtTheEndOfTheSameFrame) {
    auto* controller = world.CreateNode("GameController")->AddComponent<Controller>();
    int frameOfCall = -1;
    struct Asker : Component {
        Controller* c = nullptr;
        int* frame = nullptr;
        void Update() override {
            // Asks once, in frame 2. The callback holds a copy of the pointer, so it writes
            // straight to the test's variable.
            if (*frame < 0 && Time::frameCount() == 2)
                c->WaitAndCall(0.0f, [f = frame] { *f = Time::frameCount(); });
        }
    };
    auto* asker = world.CreateNode("Asker")->AddComponent<Asker>();
    asker->c = controller;
    asker->frame = &frameOfCall;
    // The third step would expose a call that slipped by a frame, as it would record 3.
    Steps(3);
    EXPECT_EQ(frameOfCall, 2);
}

TEST_F(AnimTest, DelayedCallStandsStillWhileTheGameIsPaused) {
    auto* controller = world.CreateNode("GameController")->AddComponent<Controller>();
    bool called = false;
    controller->WaitAndCall(0.5f, [&] { called = true; });
    // 0.2 s pass before the pause, the 100 paused steps add nothing, and the last three steps
    // complete the 0.5 s.
    Steps(2);
    Time::SetTimeScale(0.0f);
    Steps(100);
    EXPECT_FALSE(called);
    Time::SetTimeScale(1.0f);
    Steps(3);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace facet::engine::test
