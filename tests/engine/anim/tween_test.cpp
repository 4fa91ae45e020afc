/*
 * Runs float, vector and colour tweens on the world's Tweener and records what their callbacks
 * report. Tweens advance with scaled time as the world steps, report a value on each step and call
 * their completion once. The edges covered are exact end values, stopping, a destroyed owner, zero
 * duration and a tween started from within a callback.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/tween.h"

namespace facet::engine::test {
namespace {

TEST_F(AnimTest, FloatTweenStepsLinearlyAndEndsExactlyOnItsEndValue) {
    std::vector<float> steps;
    int completions = 0;
    Tweener::Of(world).Float(
        1.0f, 0.3f, 0.3f, [&](float v) { steps.push_back(v); }, [&] { ++completions; });
    // Two steps more than the 0.3 s needs, to show that neither callback fires again after the
    // end.
    Steps(5);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 1.0f - 0.7f / 3.0f, 1e-5f);
    EXPECT_NEAR(steps[1], 1.0f - 1.4f / 3.0f, 1e-5f);
    EXPECT_EQ(steps[2], 0.3f);  // exactly, not nearly
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweener::Of(world).runningCount(), 0u);
}

TEST_F(AnimTest, VectorAndColourTweensReachTheirEndValues) {
    Vec3 lastVec;
    Color lastColor;
    Tweener::Of(world).Vector({1, 1, 1}, {6, 6, 6}, 0.25f, [&](Vec3 v) { lastVec = v; });
    Tweener::Of(world).Colour(Color(0, 0, 0, 0), Color(0, 0, 0, 1), 0.45f,
                              [&](Color c) { lastColor = c; });
    // 0.2 s of 0.25 s is 0.8 of the way: 1 + 5 * 0.8 = 5.
    Steps(2);
    ExpectNear(lastVec, {5, 5, 5});
    // At 0.5 s both durations have been overshot, yet the last reported values are the end values
    // and nothing beyond.
    Steps(3);
    EXPECT_EQ(lastVec, Vec3(6, 6, 6));
    EXPECT_EQ(lastColor, Color(0, 0, 0, 1));
}

TEST_F(AnimTest, StoppedTweenReportsNothingMore) {
    int steps = 0;
    bool completed = false;
    const TweenHandle h = Tweener::Of(world).Float(
        0, 1, 1.0f, [&](float) { ++steps; }, [&] { completed = true; });
    Steps(2);
    EXPECT_TRUE(Tweener::Of(world).IsRunning(h));
    Tweener::Of(world).Stop(h);
    Steps(20);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweener::Of(world).IsRunning(h));
}

TEST_F(AnimTest, TweenStandsStillAtTimeScaleZeroAndEndsWithItsOwner) {
    struct Owner : Component {};
    Node* n = world.CreateNode("Owner");
    auto* owner = n->AddComponent<Owner>();
    float last = -1.0f;
    Tweener::Of(world).Float(
        0, 1, 1.0f, [&](float v) { last = v; }, {}, owner);
    // With no time passing the tween still reports, but only its start value: last moves from -1
    // to 0.
    Time::SetTimeScale(0.0f);
    Steps(3);
    EXPECT_EQ(last, 0.0f);
    Time::SetTimeScale(1.0f);
    Steps(1);
    EXPECT_NEAR(last, 0.1f, 1e-6f);
    world.Destroy(n);
    Steps(20);
    EXPECT_NEAR(last, 0.1f, 1e-6f);  // its owner went; the tween with it
    EXPECT_EQ(Tweener::Of(world).runningCount(), 0u);
}

TEST_F(AnimTest, ZeroDurationTweenReportsTheEndOnItsFirstStep) {
    float last = -1.0f;
    bool done = false;
    Tweener::Of(world).Float(
        0, 7, 0.0f, [&](float v) { last = v; }, [&] { done = true; });
    Steps(1);
    EXPECT_EQ(last, 7.0f);
    EXPECT_TRUE(done);
}

TEST_F(AnimTest, ATweenStartedFromACallbackStepsFromTheNextFrame) {
    // As the chapters screen does: an open request arrives while a close tween reports.
    std::vector<float> second;
    Tweener& tw = Tweener::Of(world);
    // The inner tween is added while the Tweener is stepping. Were it stepped in that same frame,
    // second would already hold 5.5 after one step; instead the next two steps bring 5.5 and 6.
    tw.Float(0, 1, 0.1f, {}, [&] { tw.Float(5, 6, 0.2f, [&](float v) { second.push_back(v); }); });
    Steps(1);
    EXPECT_TRUE(second.empty());
    Steps(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.back(), 6.0f);
}

}  // namespace
}  // namespace facet::engine::test
