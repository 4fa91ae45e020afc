/*
 * Checks JPEG decoding against small image files read from the test data folder, and the entry
 * point that picks between PNG and JPEG. Each test loads a file's bytes, decodes them into a
 * Texture and samples a few pixels. JPEG colours are compared with a tolerance because the format
 * is lossy. Failures come back as a PngResult, which converts to false and carries an error text,
 * and the target texture must then keep its old contents.
 */
#include "engine/render/jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace facet::engine {
namespace {

// Images written by ImageMagick: 16x8 blue with a yellow 8x4 block at the top left, and 8x8
// grey, red (CMYK) and the same picture progressive.
std::vector<uint8_t> ReadData(const std::string& name) {
    // A file that cannot be opened yields an empty vector rather than an error, so callers notice
    // it only when their own checks fail.
    std::ifstream in(std::filesystem::path(FACET_TEST_DATA_DIR) / "host" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tolerance applies to each colour channel separately: with 12, a wanted 0x20 (32) accepts 20
// to 44. Alpha must match exactly.
bool Near(Color32 got, Color32 want, int tolerance = 12) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && got.a == want.a;
}

constexpr Color32 kBlue{0x20, 0x60, 0xC0, 255};
constexpr Color32 kYellow{0xF0, 0xD0, 0x20, 255};

TEST(Jpeg, DecodesColourAndProgressiveImagesTopRowLast) {
    for (const char* name : {"icon.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        Texture t;
        const PngResult r = DecodeJpeg(ReadData(name), t);
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(t.width(), 16);
        ASSERT_EQ(t.height(), 8);
        EXPECT_TRUE(Near(t.GetPixel(1, 6), kYellow));  // the top left, as rows run bottom-up
        EXPECT_TRUE(Near(t.GetPixel(14, 1), kBlue));
        EXPECT_TRUE(Near(t.GetPixel(1, 1), kBlue));
    }
}

TEST(Jpeg, DecodesGreyAndCmykImages) {
    Texture grey;
    ASSERT_TRUE(DecodeJpeg(ReadData("grey.jpg"), grey));
    EXPECT_TRUE(Near(grey.GetPixel(3, 3), Color32{0x80, 0x80, 0x80, 255}));
    Texture cmyk;
    const PngResult r = DecodeJpeg(ReadData("cmyk.jpg"), cmyk);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(Near(cmyk.GetPixel(3, 3), Color32{255, 0, 0, 255}, 24));
}

TEST(Jpeg, BadInputGivesAnErrorAndLeavesTheTextureAlone) {
    const std::vector<uint8_t> good = ReadData("icon.jpg");
    // Without this, a missing file would turn the halved and corrupt inputs into empty ones, and
    // they would be refused for the wrong reason.
    ASSERT_GT(good.size(), 100u);
    std::vector<uint8_t> corrupt = good;
    for (std::size_t i = 20; i < corrupt.size(); i += 3)
        corrupt[i] = static_cast<uint8_t>(corrupt[i] ^ 0x5A);
    // A header claiming 65000x65000 pixels: SOF0 height and width patched.
    std::vector<uint8_t> huge = good;
    for (std::size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            // Past the two marker bytes, two length bytes and one precision byte come height, then
            // width, high byte first: 0xFDE8 is 65000.
            huge[i + 5] = huge[i + 7] = 0xFD;
            huge[i + 6] = huge[i + 8] = 0xE8;
            break;
        }
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {0xFF, 0xD8},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        corrupt,
        huge,
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        // A size and colour none of the inputs would produce, so that even a partial write shows.
        Texture t(2, 2, Color32{1, 2, 3, 4});
        const PngResult r = DecodeJpeg(inputs[i], t);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    }
}

TEST(Jpeg, DecodeImageTellsPngFromJpeg) {
    Texture png;
    ASSERT_TRUE(DecodeImage(ReadData("icon.png"), png));
    // PNG is lossless, so this pixel is compared exactly, unlike the JPEG ones.
    EXPECT_EQ(png.GetPixel(1, 6), kYellow);
    Texture jpeg;
    ASSERT_TRUE(DecodeImage(ReadData("icon.jpg"), jpeg));
    EXPECT_EQ(jpeg.width(), 16);
    Texture none;
    const PngResult page = DecodeImage(std::vector<uint8_t>{'<', 'h', 't', 'm', 'l', '>'}, none);
    EXPECT_FALSE(page);
    EXPECT_EQ(page.error, "neither a PNG nor a JPEG image");
}

}  // namespace
}  // namespace facet::engine
