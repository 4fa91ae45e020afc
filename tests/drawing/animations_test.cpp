#include <gtest/gtest.h>

#include <cmath>

#include "drawing_fixture.h"
#include "engine/scene/node.h"

namespace facet::test {
namespace {

using engine::Vec3;

class AnimationsTest : public DrawingTest {
  protected:
    void LoadFinished(int triangles) {
        Load(RowPicture(triangles), Def());
        picture_->debugOnlyFinish();
        Frames(1);
    }
};

TEST_F(AnimationsTest, CompletionSweepsDiagonallyAndEndsAfterTheLastFade) {
    LoadFinished(30);
    engine::Routine routine = picture_->CompleteAnimation(2.0f, 0.5f);
    const engine::RoutineHandle handle = picture_->StartRoutine(std::move(routine));
    ASSERT_TRUE(handle.valid());
    const auto& order = picture_->PictureTriangles;
    for (size_t i = 1; i < order.size(); ++i) {
        const float before = order[i - 1]->Center.x + order[i - 1]->Center.y;
        EXPECT_LE(before, order[i]->Center.x + order[i]->Center.y + 1e-4f) << i;
    }
    int frames = 0;
    while (picture_->IsRoutineRunning(handle) && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // The last step runs in the frame the 2.5 seconds are over; the routine sees that at the
    // end of the next frame and stops.
    EXPECT_NEAR(static_cast<float>(frames) * kStep, 2.5f + kStep, 1.5f * kStep);
    Triangle* first = order.front();
    Triangle* last = order.back();
    EXPECT_EQ(first->LayerAlpha, 0.0f) << "faded long ago";
    // The last one started at 2 seconds and never got past r = 1.1: faded, not yet cleared.
    EXPECT_LE(last->animationDuration / 0.5f, 1.1f);
    EXPECT_GT(last->animationDuration / 0.5f, 1.0f);
    EXPECT_EQ(last->LayerAlpha, 0.0f);
    // The picture keeps one material throughout; no triangle gets one of its own.
    EXPECT_EQ(picture_->batch().material(), material_);
}

TEST_F(AnimationsTest, TheSweepFadesEachTrianglesLayerInTheMergedMesh) {
    LoadFinished(30);
    picture_->StartRoutine(picture_->CompleteAnimation(2.0f, 0.5f));
    // One second in: the first half has started; the first fifth has already faded.
    for (int i = 0; i < static_cast<int>(1.0f / kStep); ++i)
        Frames(1);
    const auto& order = picture_->PictureTriangles;
    EXPECT_EQ(order.front()->LayerAlpha, 0.0f);
    EXPECT_EQ(order.back()->LayerAlpha, 0.0f) << "not started yet";
    const Triangle* fading = order[order.size() / 2 - 2];
    EXPECT_GT(fading->LayerAlpha, 0.0f);
    EXPECT_LT(fading->LayerAlpha, 1.0f);
    // The merged mesh shows the layer where the triangle is, as of the last sync.
    const engine::Mesh& merged = picture_->batch().mesh();
    EXPECT_TRUE(merged.showsLayer());
    size_t layered = 0;
    for (const float a : merged.layerAlphas())
        layered += a > 0.0f ? 1 : 0;
    EXPECT_GT(layered, 0u);
    EXPECT_LT(layered, merged.layerAlphas().size() / 2);
}

TEST_F(AnimationsTest, SaleLaunchesTrianglesOneAfterAnother) {
    struct Case {
        int triangles;
        float lastDelay;
    };
    for (const Case c : {Case{100, 1.485f}, Case{400, 1.995f}}) {
        LoadFinished(c.triangles);
        picture_->StartSellAnimation([] {});
        EXPECT_TRUE(picture_->sellAnimationRunning());
        const auto& order = picture_->PictureTriangles;
        EXPECT_EQ(order.front()->PhysicsDelay, 0.0f);
        EXPECT_NEAR(order.back()->PhysicsDelay, c.lastDelay, 1e-4f) << c.triangles;
        for (const Triangle* t : order) {
            EXPECT_TRUE(t->IsVisible);
            // Horizontal speed 100..200 units a second for a 100-wide picture, here 50 wide.
            EXPECT_GE(std::abs(t->PhysicsVelocity.x), 50.0f);
            EXPECT_LE(std::abs(t->PhysicsVelocity.x), 100.0f);
            EXPECT_LE(std::abs(t->PhysicsVelocity.y), 50.0f);
            EXPECT_NEAR(t->PhysicsRotationVelocity.Magnitude(), 500.0f, 0.01f);
        }
    }
}

TEST_F(AnimationsTest, SaleEndsInTheFirstFrameWithNothingWaitingOrOnScreen) {
    LoadFinished(20);
    int finished = 0;
    picture_->StartSellAnimation([&finished] { ++finished; });
    const engine::Vec3 waitingAt = picture_->PictureTriangles.back()->GO->localPosition();
    Frames(3);
    // Still waiting: it stays where it was and keeps the animation going, counted visible.
    EXPECT_EQ(picture_->PictureTriangles.back()->GO->localPosition(), waitingAt);
    EXPECT_TRUE(picture_->PictureTriangles.back()->IsVisible);
    EXPECT_NE(picture_->node()->localRotation(), engine::Quat::Identity())
        << "the picture turns while triangles wait";
    bool waitedOrShown = true;
    while (picture_->sellAnimationRunning()) {
        waitedOrShown = false;
        for (const Triangle* t : picture_->PictureTriangles)
            waitedOrShown = waitedOrShown || t->PhysicsDelay > 0.0f || t->IsVisible;
        ASSERT_TRUE(waitedOrShown) << "a frame with nothing left should have ended it";
        Frames(1);
    }
    EXPECT_EQ(finished, 1);
    for (const Triangle* t : picture_->PictureTriangles) {
        EXPECT_FALSE(t->IsVisible);
        EXPECT_LE(t->PhysicsDelay, 0.0f);
        EXPECT_LT(t->GO->localScale().x, 1.0f) << "shrinking toward 0.1";
    }
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimationsTest, NextLoadStopsTheSaleAndResetsTheTriangles) {
    LoadFinished(5);
    picture_->StartSellAnimation([] {});
    Frames(30);
    Load(RowPicture(5), Def());
    EXPECT_FALSE(picture_->sellAnimationRunning());
    for (const Triangle* t : picture_->PictureTriangles) {
        EXPECT_EQ(t->GO->localScale(), Vec3::One());
        EXPECT_EQ(t->GO->localRotation(), engine::Quat::Identity());
        EXPECT_NEAR(t->GO->localPosition().x, t->Center.x, 1e-4f);
    }
}

TEST_F(AnimationsTest, SaleOfAnEmptyPictureFinishesAtOnce) {
    Load(RowPicture(0), Def());
    int finished = 0;
    picture_->StartSellAnimation([&finished] { ++finished; });
    Frames(1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace facet::test
