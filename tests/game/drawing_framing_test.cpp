// The drawing camera's framing: the bare rule under the default settings, and with the scene's
// settings the first pictures seen calmly, never closer than the floor, and the finished picture
// resting in the free band between the money line and the upgrades strip. With
// FACET_SCREENSHOT_DIR set and offscreen GL at hand, frames of the first four pictures are
// written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/game_scene.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/poly_picture.h"
#include "engine/core/rect.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "game/drawing_framing.h"
#include "game/game_controller.h"
#include "progress/user_progress.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::test {
namespace {

using engine::Vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

FramingInput Input(float visible, Vec3 visibleCentre) {
    FramingInput in;
    in.visibleMaxWidth = visible;
    in.visibleCentre = visibleCentre;
    in.pictureCentre = {0.0f, 1.0f, 0.0f};
    in.pictureWidth = 3.0f;
    in.pictureHeight = 2.0f;
    in.viewAspect = 0.5625f;
    return in;
}

TEST(DrawingCameraTarget, DefaultsFollowTheDrawnTrianglesEdgeToEdge) {
    const FramingTarget t = DrawingCameraTarget({}, Input(0.4f, {1.2f, 0.3f, 0.0f}));
    EXPECT_FLOAT_EQ(t.size, 0.4f);
    EXPECT_FLOAT_EQ(t.position.x, 1.2f);
    EXPECT_FLOAT_EQ(t.position.y, 0.3f - 0.4f * (2.0f / 5.0f) / 3.0f);
}

struct FloorCase {
    const char* name;
    float visible;
    Vec3 visibleCentre;
    float size;
    Vec3 position;  // before the offset and the lift
};

class DrawingCameraFloor : public testing::TestWithParam<FloorCase> {};

TEST_P(DrawingCameraFloor, KeepsTheViewOverThePicture) {
    const FloorCase& c = GetParam();
    const DrawingFraming framing{0.5f, 1.0f, 0.0f};
    const FramingTarget t = DrawingCameraTarget(framing, Input(c.visible, c.visibleCentre));
    EXPECT_FLOAT_EQ(t.size, c.size);
    const float offset = c.size * (2.0f / 5.0f) / 3.0f;
    EXPECT_NEAR(t.position.x, c.position.x, 1e-5f);
    EXPECT_NEAR(t.position.y, c.position.y - offset, 1e-5f);
}

// The picture is 3 × 2 round (0, 1); the view is 2 × size × 0.5625 wide and 2 × size high.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingCameraFloor,
    testing::Values(
        // One small triangle far right: the floor (1.5) holds; the view, 1.69 wide, may leave
        // the centre by 1.5 - 0.84 sideways and not at all upwards.
        FloorCase{"FloorHoldsAndTheViewStaysInside",
                  0.2f,
                  {1.4f, 1.8f, 0.0f},
                  1.5f,
                  {1.5f - 1.5f * 0.5625f, 1.0f, 0.0f}},
        // Near the centre the camera goes where the triangles are.
        FloorCase{"SmallMovesAreFollowed", 0.2f, {0.3f, 1.0f, 0.0f}, 1.5f, {0.3f, 1.0f, 0.0f}},
        // Past the floor the drawn size counts; a view wider than the picture stays centred.
        FloorCase{"WideViewStaysCentred", 2.8f, {0.9f, 0.4f, 0.0f}, 2.8f, {0.0f, 1.0f, 0.0f}}),
    [](const testing::TestParamInfo<FloorCase>& p) { return std::string(p.param.name); });

TEST(DrawingCameraTarget, MarginAndLiftScaleWithTheFramedSize) {
    const DrawingFraming framing{0.5f, 1.2f, 0.25f, 0.1f};
    FramingInput in = Input(3.0f, {0.0f, 1.0f, 0.0f});
    const float lowered = 1.0f - 3.0f * (2.0f / 5.0f) / 3.0f;
    FramingTarget t = DrawingCameraTarget(framing, in);
    EXPECT_FLOAT_EQ(t.size, 3.6f);
    EXPECT_NEAR(t.position.y, lowered + 0.25f * 3.6f, 1e-5f);
    in.finished = true;
    t = DrawingCameraTarget(framing, in);
    EXPECT_NEAR(t.position.y, lowered + 0.1f * 3.6f, 1e-5f) << "the finished picture's lift";
}

// The screen box (pixels, y up) of the picture's triangles, done ones only or all of them.
std::optional<engine::Rect> PictureScreenBox(GameHarness& game, bool doneOnly) {
    engine::Camera* camera = game.controller()->mainCamera;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (Triangle* t : game.picture()->PictureTriangles) {
        if ((doneOnly && !t->IsDone) || !t->GO)
            continue;
        const engine::Bounds b = t->mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{(corner & 1) ? b.max().x : b.min().x,
                             (corner & 2) ? b.max().y : b.min().y,
                             (corner & 4) ? b.max().z : b.min().z};
            const Vec3 s = camera->WorldToScreenPoint(t->GO->TransformPoint(local));
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    }
    if (x0 > x1)
        return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The band under the speed-up gauge and over the upgrades strip (pixels, y up).
std::optional<engine::Rect> FreeBand(GameHarness& game) {
    const auto gauge = game.game().ScreenRectOf(hud_nodes::kSpeed2xPath);
    const auto strip = game.game().ScreenRectOf(hud_nodes::kUpgradesPanelPath);
    if (!gauge || !strip)
        return std::nullopt;
    const float top = std::min(gauge->y, gauge->y + gauge->height);
    const float bottom = std::max(strip->y, strip->y + strip->height);
    return engine::Rect{0.0f, bottom, static_cast<float>(kWidth), top - bottom};
}

// The top of the sell screen's pigment strip, or of its buttons without the strip (pixels, y up).
std::optional<float> SellControlsTop(GameHarness& game) {
    auto strip = game.game().ScreenRectOf(sell_screen_nodes::kPigmentsScrollPath);
    if (!strip)
        strip = game.game().ScreenRectOf(sell_screen_nodes::kAllButtonsPath);
    if (!strip)
        return std::nullopt;
    return std::max(strip->y, strip->y + strip->height);
}

class DrawingFramingOnScreen : public testing::Test {
  protected:
    void Boot() {
        GameHarness::Options options;
        options.width = kWidth;
        options.height = kHeight;
        game_ = std::make_unique<GameHarness>(options);
        // No hint stops the pens: the tutorials are seen and no upgrade is affordable.
        game_->Progress().TapToSpeedUpTutorialShown(true);
        game_->Progress().SwipeToRotateTutorialShown(true);
        game_->Progress().SpeedLevel = speedLevel_;
        game_->Boot();
        game_->Frames(2);
        // A pigment piece brings the sell screen's pigment strip, the highest of its controls.
        Decorators::Instance().Pigments[1]->AddPiece();
        UserProgress::Instance().UsePigmentTutorialShown(true);
    }
    void Load(int index) {
        if (index > 0)
            game_->controller()->LoadNewPicture(*Chapters::Instance().AllPictures[index],
                                                PolyPicture::Mode::DrawMode, false);
    }
    // Runs one frame of drawing, money kept at zero so that no upgrade hint comes up.
    void Frame() {
        UserProgress::Instance().Money = 0.0;
        game_->Frames(1);
    }
    // The frames from the picture's load until it is finished, and one more second.
    template <class OnFrame>
    void DrawToTheEnd(OnFrame onFrame) {
        for (int frame = 0; frame < 60 * 600 && !game_->picture()->Completed; ++frame) {
            Frame();
            onFrame(frame);
        }
        ASSERT_TRUE(game_->picture()->Completed);
    }

    std::unique_ptr<GameHarness> game_;
    int speedLevel_ = 0;
};

TEST_F(DrawingFramingOnScreen, FirstPicturesStayCalmAndEndInTheFreeBand) {
    speedLevel_ = 12;  // quicker pens: fewer frames, the same framing
    Boot();
    std::optional<engine::Rect> band;
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        Load(index);
        PolyPicture& pic = *game_->picture();
        engine::Camera* camera = game_->controller()->mainCamera;
        const float floor = scene::kDrawingFraming.minimumSize * pic.Width;
        float smallest = std::numeric_limits<float>::max();
        if (index == 0) {  // the layout is the same for every picture
            Frame();
            band = FreeBand(*game_);
            ASSERT_TRUE(band);
        }
        int outside = 0;
        DrawToTheEnd([&](int frame) {
            if (frame < 60 || frame % 4 != 0)  // the first second settles from the last framing
                return;
            smallest = std::min(smallest, camera->orthographicSize);
            // What is drawn so far stays clear of the money line and the upgrades strip.
            if (const auto drawn = PictureScreenBox(*game_, true); drawn && !pic.Completed)
                if (drawn->y < band->y - 2.0f ||
                    drawn->y + drawn->height > band->y + band->height + 2.0f || drawn->x < 0.0f ||
                    drawn->x + drawn->width > kWidth)
                    ++outside;
        });
        EXPECT_GE(smallest, floor * 0.99f) << "never closer than the floor";
        EXPECT_EQ(outside, 0) << "frames with drawn triangles under the interface";
        // The finished picture as the sell screen shows it, turned to the front.
        SellPicture* sell = game_->hud()->sellPicture;
        game_->FramesUntil([sell] { return sell->AllowTouchRotation; }, 60 * 20);
        game_->Frames(30);
        const auto box = PictureScreenBox(*game_, false);
        const auto sellUI = SellControlsTop(*game_);
        ASSERT_TRUE(box && sellUI);
        const float top = band->y + band->height;
        const float bottom = std::max(band->y, *sellUI);
        EXPECT_GE(box->x, 0.04f * kWidth);
        EXPECT_LE(box->x + box->width, 0.96f * kWidth);
        EXPECT_GE(box->y, bottom) << "above the upgrades strip and the sell screen's controls";
        EXPECT_LE(box->y + box->height, top) << "under the money line";
        EXPECT_NEAR(box->y + box->height * 0.5f, (top + bottom) * 0.5f, 0.1f * (top - bottom))
            << "centred between them";
        EXPECT_NEAR(game_->hud()->PicturesIconCamera->orthographicSize, 0.6f * pic.Width,
                    0.01f * pic.Width)
            << "the saved icon frames the picture without the view's margin";
        if (sell->node()->activeSelf())
            sell->Hide();
        game_->Frames(60);
    }
}

// Frames of the first four pictures: early, half way, finished and on the sell screen.
TEST_F(DrawingFramingOnScreen, FramesOfTheFirstPictures) {
    const char* dir = std::getenv("FACET_SCREENSHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "set FACET_SCREENSHOT_DIR to write the frames";
    std::string error;
    auto platform = engine::CreateOffscreenPlatform(kWidth, kHeight, error);
    if (!platform)
        GTEST_SKIP() << "no offscreen GL here: " << error;
    auto capture = [&](const std::string& name) {
        engine::Texture shot(kWidth, kHeight);
        ASSERT_TRUE(engine::Graphics::backend().ReadPixels(nullptr, shot, 0, 0));
        const engine::PngResult r =
            engine::WritePngFile(std::filesystem::path(dir) / (name + ".png"), shot);
        EXPECT_TRUE(r.ok) << r.error;
    };
    Boot();
    for (int index = 0; index < 4; ++index) {
        Load(index);
        const std::string stem = "framing_" + std::to_string(index + 1) + "_";
        const int total = static_cast<int>(game_->picture()->PictureTriangles.size());
        int shots = 0;
        DrawToTheEnd([&](int frame) {
            int done = 0;
            for (Triangle* t : game_->picture()->PictureTriangles)
                done += t->IsDone ? 1 : 0;
            if ((shots == 0 && frame == 40) || (shots == 1 && done * 4 >= total) ||
                (shots == 2 && done * 2 >= total))
                capture(stem + std::to_string(shots++));
        });
        capture(stem + "done");
        SellPicture* sell = game_->hud()->sellPicture;
        game_->FramesUntil([sell] { return sell->AllowTouchRotation; }, 60 * 20);
        game_->Frames(30);
        capture(stem + "sell");
        sell->Hide();
        game_->Frames(60);
    }
    game_.reset();
}

}  // namespace
}  // namespace facet::test
