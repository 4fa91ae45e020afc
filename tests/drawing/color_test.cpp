/*
 * Checks the arithmetic of the colour modifiers and the search for a picture's most common hue.
 * Small helpers build saturated colours from degrees and read hues back as fractions of a turn or
 * as whole degrees. The tests need no scene and share no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing/color_hues.h"
#include "drawing/color_modifiers.h"

namespace facet {
namespace {

using engine::Color;

float HueOf(Color c) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(c, h, s, v);
    return h;
}

// A colour of the given hue in degrees, fully saturated.
Color Hue(float degrees) {
    return Color::HSVToRGB(degrees / 360.0f, 1.0f, 1.0f);
}

// Each channel becomes its distance from white, so 0.25 gives 0.75. The alpha of 0.5 passes
// through, while the other modifiers tested here return an alpha of 1.
TEST(ColorModifiers, DifferenceWithWhiteInvertsAndKeepsAlpha) {
    const Difference invert(Color::White(), 1.0f);
    const Color out = invert.GetNewColor({0.25f, 1.0f, 0.0f, 0.5f});
    EXPECT_FLOAT_EQ(out.r, 0.75f);
    EXPECT_FLOAT_EQ(out.g, 0.0f);
    EXPECT_FLOAT_EQ(out.b, 1.0f);
    EXPECT_FLOAT_EQ(out.a, 0.5f);
}

// Channel by channel: 0.3 / 0 saturates to 1, 0.25 / 0.5 is 0.5 and 0 / 1 is 0. A zero input stays
// 0 even over a zero divisor.
TEST(ColorModifiers, DivideByZeroChannelSaturatesUnlessInputIsZero) {
    const Divide divide({0.0f, 0.5f, 1.0f, 1.0f}, 1.0f);
    const Color out = divide.GetNewColor({0.3f, 0.25f, 0.0f, 0.2f});
    EXPECT_FLOAT_EQ(out.r, 1.0f);
    EXPECT_NEAR(out.g, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(out.b, 0.0f);
    EXPECT_FLOAT_EQ(out.a, 1.0f);
    EXPECT_FLOAT_EQ(divide.GetNewColor({0.0f, 0.0f, 0.0f, 1.0f}).r, 0.0f);
}

TEST(ColorModifiers, HueShiftTurnsRedToCyanAndWrapsOnce) {
    const Color cyan = HueShift(0.5f).GetNewColor({1.0f, 0.0f, 0.0f, 0.3f});
    EXPECT_NEAR(HueOf(cyan), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(cyan.a, 1.0f);
    // 0.75 + 0.5 = 1.25 wraps to 0.25.
    const Color wrapped = HueShift(0.5f).GetNewColor(Hue(270.0f));
    EXPECT_NEAR(HueOf(wrapped), 0.25f, 1e-5f);
}

TEST(ColorModifiers, AddSaturationDoesNotClamp) {
    // The lowest channel is v * (1 - s), here 1 * (1 - 1.25) = -0.25.
    const Color out = AddSaturation(0.5f).GetNewColor({1.0f, 0.25f, 0.25f, 0.5f});
    // s 0.75 + 0.5 = 1.25 pushes the lowest channel below 0.
    EXPECT_LT(out.g, 0.0f);
    EXPECT_FLOAT_EQ(out.a, 1.0f);
}

TEST(ColorHues, BandsCoverEveryDegreeOnce) {
    // Both band limits are inclusive, so neighbours must not share a degree, and 0 and 360 each
    // need a band too.
    for (int degree = 0; degree <= 360; ++degree) {
        int bands = 0;
        for (const ColorHues& band : ColorHues::Table())
            bands += degree >= band.minH && degree <= band.maxH ? 1 : 0;
        EXPECT_EQ(bands, 1) << degree;
    }
    EXPECT_EQ(ColorHues::BandOf(0), "red");
    EXPECT_EQ(ColorHues::BandOf(359), "red");
    EXPECT_EQ(ColorHues::BandOf(200), "blue");
}

struct HueCase {
    const char* name;
    std::vector<Color> colors;
    float expected;
};

// Nested calls build exact shares, such as 91 greys followed by 9 blues.
std::vector<Color> Repeat(Color c, int n, std::vector<Color> tail = {}) {
    std::vector<Color> out(static_cast<size_t>(n), c);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// The whole degree the hue count uses for a colour.
int Deg(Color c) {
    // Truncates instead of rounding. Expected values pass through here as well, so a hue that
    // comes back as 199.99 counts as 199 on both sides.
    return static_cast<int>(HueOf(c) * 360.0f);
}

TEST(ColorHues, MostPopularHue) {
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // -1 means that no hue was found. Coloured entries must reach a tenth of the total, and {0.55,
    // 0.5, 0.58}, with a saturation of about 0.14, still counts as grey. Averages use integer
    // division, which is why exact comparison works.
    const std::vector<HueCase> cases = {
        {"no triangles", {}, -1.0f},
        {"only white, black and grey",
         {Color::White(), Color::Black(), grey, {0.55f, 0.5f, 0.58f, 1.0f}},
         -1.0f},
        {"9 of 100 coloured", Repeat(grey, 91, Repeat(Hue(200.0f), 9)), -1.0f},
        {"10 of 100 coloured", Repeat(grey, 90, Repeat(Hue(200.0f), 10)),
         static_cast<float>(Deg(Hue(200.0f)))},
        {"tie goes to the band met first",
         {Hue(100.0f), Hue(210.0f), Hue(210.0f), Hue(100.0f)},
         static_cast<float>(Deg(Hue(100.0f)))},
        {"larger band wins",
         {Hue(100.0f), Hue(210.0f), Hue(212.0f)},
         static_cast<float>((Deg(Hue(210.0f)) + Deg(Hue(212.0f))) / 2)},
        {"red wrapping averages plain degrees",
         {Hue(20.0f), Hue(340.0f)},
         static_cast<float>((Deg(Hue(20.0f)) + Deg(Hue(340.0f))) / 2)},
    };
    for (const HueCase& c : cases)
        EXPECT_EQ(ColorHues::MostPopularHue(c.colors), c.expected) << c.name;
    // The wrap-around case lands near the middle of the wheel, far from either red.
    EXPECT_NEAR(ColorHues::MostPopularHue(std::vector<Color>{Hue(20.0f), Hue(340.0f)}), 180.0f,
                1.0f);
}

}  // namespace
}  // namespace facet
