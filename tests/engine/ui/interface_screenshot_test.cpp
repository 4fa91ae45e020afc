// The interface drawn for real, offscreen: a radial gauge and a bar with fill amounts, a
// Chinese and a Latin text, over a plain background; checked pixel by pixel where the answer is
// known and against the expected image in tests/data/ui. Set FACET_UPDATE_EXPECTED=1 to write
// the expected image anew (then look at it before committing it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Color kBackground{0.95f, 0.92f, 0.85f};
const Color kGauge{0.90f, 0.45f, 0.15f};
const Color kBar{0.20f, 0.55f, 0.35f};

Color32 ToColor32(Color c) {
    auto b = [](float v) { return static_cast<unsigned char>(v * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

int Diff(Color32 a, Color32 b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

class InterfaceScreenshotTest : public UiTest {
  protected:
    void SetUp() override {
        std::string error;
        platform_ = CreateOffscreenPlatform(kWidth, kHeight, error);
        if (!platform_)
            GTEST_SKIP() << "no offscreen GL here: " << error;
        if (!Font::Default())
            GTEST_SKIP() << "the interface font (fonts-wqy-microhei) is not installed";
        SetScreen(kWidth, kHeight);
        canvasNode->GetComponent<CanvasScaler>()->referenceResolution = {360, 640};

        // A square gauge at the top, filled five eighths of the way round from the top.
        gauge = AddImage(canvasNode, "Gauge", {160, 160}, {0, 180}, kGauge);
        gauge->SetSprite(
            Sprite::FromTexture(std::make_shared<Texture>(8, 8, Color32{255, 255, 255, 255})));
        gauge->SetType(Image::Type::Filled);
        gauge->SetFillMethod(FillMethod::Radial360);
        gauge->SetFillOrigin(fill_origin::kRadialTop);
        gauge->SetFillAmount(0.625f);
        // A progress bar 40 % full.
        Image* bar = AddImage(canvasNode, "Bar", {300, 30}, {0, 40}, kBar);
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.4f);

        chinese = AddLabel("Money", {0, -60}, "金币:1,000");
        latin = AddLabel("Title", {0, -160}, "Facet <size=24>x</size>2");
    }

    Text* AddLabel(const char* name, Vec2 at, const char* s) {
        Node* n = AddRect(canvasNode, name, {320, 80}, at);
        auto* t = n->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(48);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor({0.1f, 0.1f, 0.15f, 1});
        return t;
    }

    Texture Shot() {
        CameraView camera;
        camera.background = kBackground;
        FrameRenderer renderer;
        renderer.Render(backend(), std::span(&camera, 1), {}, &ui().BuildDrawList(), width(),
                        height());
        Texture shot(width(), height());
        EXPECT_TRUE(backend().ReadPixels(nullptr, shot, 0, 0));
        return shot;
    }

    // Dark pixels inside a label's rectangle.
    static int Ink(const Texture& shot, const Text& t) {
        const auto corners = t.rectTransform()->GetWorldCorners();
        int ink = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
                ink += shot.GetPixel(x, y).r < 100 ? 1 : 0;
        return ink;
    }

    void TearDown() override { platform_.reset(); }
    RenderBackend& backend() { return platform_->renderer(); }
    int width() const { return platform_->width(); }
    int height() const { return platform_->height(); }

    std::unique_ptr<Platform> platform_;
    Image* gauge = nullptr;
    Text* chinese = nullptr;
    Text* latin = nullptr;
};

TEST_F(InterfaceScreenshotTest, FillAmountsAndTextsShowWhereTheyShould) {
    const Texture shot = Shot();
    const int cx = kWidth / 2;
    const int gy = kHeight / 2 + 180;
    // Five eighths clockwise from the top: the right half and the lower left are filled, the
    // upper left is not.
    EXPECT_LE(Diff(shot.GetPixel(cx + 40, gy + 40), ToColor32(kGauge)), 2);
    EXPECT_LE(Diff(shot.GetPixel(cx + 40, gy - 40), ToColor32(kGauge)), 2);
    EXPECT_LE(Diff(shot.GetPixel(cx - 20, gy - 60), ToColor32(kGauge)), 2);
    EXPECT_LE(Diff(shot.GetPixel(cx - 60, gy - 20), ToColor32(kBackground)), 2);
    EXPECT_LE(Diff(shot.GetPixel(cx - 40, gy + 40), ToColor32(kBackground)), 2);
    // The bar runs from x = 30 to 330 and is filled up to 150.
    const int by = kHeight / 2 + 40;
    EXPECT_LE(Diff(shot.GetPixel(100, by), ToColor32(kBar)), 2);
    EXPECT_LE(Diff(shot.GetPixel(200, by), ToColor32(kBackground)), 2);
    // Both texts leave ink.
    EXPECT_GT(Ink(shot, *chinese), 300);
    EXPECT_GT(Ink(shot, *latin), 200);
    EXPECT_LE(Diff(shot.GetPixel(3, 3), ToColor32(kBackground)), 2);
}

TEST_F(InterfaceScreenshotTest, MatchesTheExpectedImage) {
    const Texture shot = Shot();
    const std::filesystem::path expectedPath =
        std::filesystem::path(FACET_TEST_DATA_DIR) / "ui" / "interface_expected.png";
    if (std::getenv("FACET_UPDATE_EXPECTED")) {
        ASSERT_TRUE(WritePngFile(expectedPath, shot));
        GTEST_SKIP() << "wrote " << expectedPath;
    }
    Texture expected;
    const PngResult r = ReadPngFile(expectedPath, expected);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(expected.width(), shot.width());
    ASSERT_EQ(expected.height(), shot.height());
    // Glyph edges and the gauge's slanted edge may differ a little between rasterisers.
    int far = 0;
    for (size_t i = 0; i < shot.pixels().size(); ++i) {
        if (Diff(shot.pixels()[i], expected.pixels()[i]) > 8)
            ++far;
    }
    EXPECT_LE(far, kWidth * kHeight / 200) << far << " pixels differ noticeably";
}

}  // namespace
}  // namespace facet::engine::test
