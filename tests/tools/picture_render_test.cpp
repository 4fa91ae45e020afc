#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "render/picture_render.h"

namespace facet::art {
namespace {

// A 40 x 20 blue picture, centred on the origin, with its upper left quarter red.
PictureFile QuarterPicture() {
    PictureFile p;
    p.Width = 40;
    p.Height = 20;
    p.bgColorR = 0;
    p.bgColorG = 0;
    p.bgColorB = 1;
    p.bgColorA = 1;
    auto red = [](Vec2 a, Vec2 b, Vec2 c) {
        PictureFileTriangle t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.colorR = 1;
        t.colorA = 1;
        return t;
    };
    p.triangles.push_back(red({-20, 0}, {0, 0}, {0, 10}));
    p.triangles.push_back(red({-20, 0}, {0, 10}, {-20, 10}));
    return p;
}

// The written PNG, read back through cairo's PNG reader.
class Png {
  public:
    explicit Png(const std::filesystem::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    // "red", "blue" or "other" for the pixel at (x, y), y down.
    std::string Colour(int x, int y) const {
        uint32_t pixel = 0;
        std::memcpy(&pixel,
                    cairo_image_surface_get_data(surface_) +
                        y * cairo_image_surface_get_stride(surface_) + x * 4,
                    sizeof pixel);
        const uint32_t rgb = pixel & 0xFFFFFFu;
        return rgb == 0xFF0000u ? "red" : rgb == 0x0000FFu ? "blue" : "other";
    }

  private:
    cairo_surface_t* surface_;
};

struct Probe {
    int x, y;  // pixel in the picture's fitted box, y down
    const char* colour;
};

// Each quarter of the fitted picture, well inside it. (The contact sheet draws its cells the
// same way; it is left out here because its labels leave fontconfig's caches to the leak
// checker.)
void ExpectQuarters(const Png& png, int left, int top, int w, int h) {
    const Probe probes[] = {{w / 4, h / 4, "red"},
                            {3 * w / 4, h / 4, "blue"},
                            {w / 4, 3 * h / 4, "blue"},
                            {3 * w / 4, 3 * h / 4, "blue"}};
    for (const Probe& p : probes) {
        EXPECT_EQ(png.Colour(left + p.x, top + p.y), p.colour) << p.x << ", " << p.y;
    }
}

TEST(PictureRender, PreviewMapsTheCentredPictureOntoTheWholeImage) {
    const auto file = std::filesystem::path(testing::TempDir()) / "facet_quarter_preview.png";
    RenderPreview(QuarterPicture(), 80, file);
    const Png png(file);
    ASSERT_TRUE(png.Ok());
    ASSERT_EQ(png.Width(), 80);
    ASSERT_EQ(png.Height(), 40);
    ExpectQuarters(png, 0, 0, 80, 40);
    // The red quarter reaches the image's upper left corner and stops at its middle.
    EXPECT_EQ(png.Colour(1, 1), "red");
    EXPECT_EQ(png.Colour(38, 18), "red");
    EXPECT_EQ(png.Colour(42, 22), "blue");
}

}  // namespace
}  // namespace facet::art
