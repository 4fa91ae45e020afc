// What an image may leave unsampled: the parts of a texture whose samples read one colour, and
// the part whose samples can read anything visible, with bilinear filtering's reach of a texel
// past the part's edge.

#include "engine/ui/texel_scan.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kRim{40, 40, 60, 255};
constexpr Color32 kMiddle{60, 70, 90, 255};

// 16 x 16: a clear outer ring, a one-texel rim inside it, a plain middle from texel 2 to 13.
Texture Plate() {
    Texture t(16, 16, kClear);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            t.SetPixel(x, y, x == 1 || x == 14 || y == 1 || y == 14 ? kRim : kMiddle);
    return t;
}

TEST(TexelScan, PlainWhereEverySampleReadsTheMiddle) {
    const Texture plate = Plate();
    struct Case {
        Rect area;
        bool plain;
    };
    const Case cases[] = {
        {{4, 4, 8, 8}, true},         // well inside
        {{3, 3, 10, 10}, true},       // reads texels 2 to 13, all middle
        {{2.5f, 4, 4, 4}, false},     // a quarter texel of slack reaches the rim at 1
        {{2, 4, 4, 4}, false},        // samples at 2 blend the rim in
        {{4, 12.5f, 4, 0.5f}, true},  // samples up to 13 read texels 12 and 13
        {{4, 13, 4, 0.5f}, false},    // samples past 13 reach texel 14
        {{4, 4, 0, 4}, false},        // empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y);
        const std::optional<Color32> colour = PlainColourUnder(plate, c.area);
        EXPECT_EQ(colour.has_value(), c.plain);
        if (colour) {
            EXPECT_EQ(*colour, kMiddle);
        }
    }
}

TEST(TexelScan, VisiblePartReachesOneAndAHalfTexelsPastTheInk) {
    Texture icon(16, 16, kClear);
    for (int y = 5; y <= 8; ++y)
        for (int x = 3; x <= 4; ++x)
            icon.SetPixel(x, y, kRim);
    // Texel 3 is read from 2.5 on and texel 4 up to 5.5, a quarter texel of slack beyond.
    const Rect part = VisiblePartOf(icon, {0, 0, 16, 16});
    EXPECT_FLOAT_EQ(part.xMin(), 2.25f);
    EXPECT_FLOAT_EQ(part.xMax(), 5.75f);
    EXPECT_FLOAT_EQ(part.yMin(), 4.25f);
    EXPECT_FLOAT_EQ(part.yMax(), 9.75f);

    // Ink on the texture's edge stands for the texels past it: the part keeps the edge.
    icon.SetPixel(15, 15, kRim);
    const Rect toEdge = VisiblePartOf(icon, {0, 0, 16, 16});
    EXPECT_FLOAT_EQ(toEdge.xMax(), 16.0f);
    EXPECT_FLOAT_EQ(toEdge.yMax(), 16.0f);

    const Rect none = VisiblePartOf(Texture(8, 8, kClear), {0, 0, 8, 8});
    EXPECT_EQ(none.width * none.height, 0.0f);
}

}  // namespace
}  // namespace facet::engine
