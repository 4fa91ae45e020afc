/*
 * Compares a rendered texture with a PNG pixel by pixel, or writes that PNG when the environment
 * variable is set.
 */
#include "support/expected_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/png.h"

namespace facet::test {

engine::Color32 ToColor32(engine::Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128. Channels must lie in 0 to 1, as
    // nothing clamps them.
    auto b = [](float v) { return static_cast<unsigned char>(v * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

int ChannelDiff(engine::Color32 a, engine::Color32 b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

void ExpectMatchesExpectedImage(const engine::Texture& shot,
                                const std::filesystem::path& expectedPath, int tolerance) {
    // Any value counts as set, even 0.
    if (std::getenv("FACET_UPDATE_EXPECTED")) {
        ASSERT_TRUE(engine::WritePngFile(expectedPath, shot));
        GTEST_SKIP() << "wrote " << expectedPath;
    }
    engine::Texture expected;
    const engine::PngResult r = engine::ReadPngFile(expectedPath, expected);
    ASSERT_TRUE(r) << r.error;
    // The loop reads both images by one index, so the sizes must agree first.
    ASSERT_EQ(expected.width(), shot.width());
    ASSERT_EQ(expected.height(), shot.height());
    std::size_t far = 0;
    for (std::size_t i = 0; i < shot.pixels().size(); ++i) {
        if (ChannelDiff(shot.pixels()[i], expected.pixels()[i]) > tolerance)
            ++far;
    }
    // The division rounds down: under 200 pixels, none may differ.
    EXPECT_LE(far, shot.pixels().size() / 200) << far << " pixels differ noticeably";
}

}  // namespace facet::test
