// A small scene rendered offscreen and compared with the expected image in tests/data/render:
// lit prisms (true colour on the front faces, darker sides) under an empty interface. The
// interface drawn for real has its own screenshot in the interface suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/primitives.h"
#include "offscreen_fixture.h"
#include "support/expected_image.h"

namespace facet::engine {
namespace {

using ::facet::test::ChannelDiff;
using ::facet::test::ExpectMatchesExpectedImage;
using ::facet::test::ToColor32;

constexpr int kWidth = 180;
constexpr int kHeight = 320;

const Color kRed{0.90f, 0.30f, 0.25f};
const Color kBlue{0.25f, 0.45f, 0.80f};
const Color kYellow{0.98f, 0.78f, 0.25f};
const Color kBackground{0.95f, 0.92f, 0.85f};

struct Scene {
    std::vector<std::unique_ptr<Mesh>> meshes;
    MaterialPtr lit = Material::Create(kLitShader, "lit");
    std::vector<RenderItem> items;
    CameraView camera;
    UiDrawList interface;

    Scene() {
        camera.cameraToWorld = Mat4::Translate({0, 0, -10});
        camera.orthographicSize = 4;
        camera.background = kBackground;
        // Straight on: only the front face shows.
        Add({-2, 1.5f}, {-0.2f, 3.5f}, {1.6f, 1.5f}, kRed, Mat4{});
        // Turned about y and x: the sides show, lit from the upper left.
        Add({-1.2f, -1}, {0, 1}, {1.2f, -1}, kBlue,
            Mat4::TRS({0, -0.5f, 0}, Quat::Euler(20, 35, 0), Vec3::One()));
        Add({-1, -1}, {0, 0.8f}, {1, -1}, kYellow,
            Mat4::TRS({0.2f, -2.9f, 0}, Quat::Euler(-25, -40, 10), Vec3::One()));
    }

    void Add(Vec2 a, Vec2 b, Vec2 c, Color color, const Mat4& transform) {
        meshes.push_back(std::make_unique<Mesh>());
        MakePrism(*meshes.back(), a, b, c, 0.8f, color);
        items.push_back({meshes.back().get(), lit.get(), transform, 0});
    }
};

class ScreenshotTest : public OffscreenTest {
  protected:
    void SetUp() override { Open(kWidth, kHeight); }

    Texture Render(Scene& scene) {
        FrameRenderer renderer;
        renderer.Render(backend(), std::span(&scene.camera, 1), scene.items, &scene.interface,
                        width(), height());
        Texture shot(width(), height());
        EXPECT_TRUE(backend().ReadPixels(nullptr, shot, 0, 0));
        return shot;
    }
};

TEST_F(ScreenshotTest, PrismsFrontFacesKeepTheirColourAndSidesAreShaded) {
    Scene scene;
    const Texture shot = Render(scene);
    // Inside the straight-on red prism: exactly its colour.
    EXPECT_LE(ChannelDiff(shot.GetPixel(82, 230), ToColor32(kRed)), 2);
    EXPECT_EQ(shot.GetPixel(2, 2), ToColor32(kBackground));
    // The turned prisms show darker faces: pixels that are the prism's colour scaled by a light
    // level well below full (the front-on level is 1).
    auto hasDarkerShade = [&](Color c, int y0, int y1) {
        const float top = std::max({c.r, c.g, c.b});
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color32 p = shot.GetPixel(x, y);
                const float level = static_cast<float>(std::max({p.r, p.g, p.b})) / (top * 255.0f);
                if (level < 0.5f || level > 0.9f)
                    continue;
                if (ChannelDiff(p, ToColor32(Color{c.r * level, c.g * level, c.b * level})) <= 6)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasDarkerShade(kBlue, 100, 220));
    EXPECT_TRUE(hasDarkerShade(kYellow, 20, 110));
}

TEST_F(ScreenshotTest, MatchesTheExpectedImage) {
    Scene scene;
    const Texture shot = Render(scene);
    ExpectMatchesExpectedImage(
        shot, std::filesystem::path(FACET_TEST_DATA_DIR) / "render" / "prisms_expected.png", 6);
}

}  // namespace
}  // namespace facet::engine
