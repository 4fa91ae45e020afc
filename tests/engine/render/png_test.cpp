// PNG encoding and decoding: round trips, the errors outside files can cause, and agreement with
// an independent decoder and encoder (ImageMagick) where it is installed.

#include "engine/render/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace facet::engine {
namespace {

Texture Gradient(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t.SetPixel(
                x, y,
                Color32{static_cast<unsigned char>(x * 37), static_cast<unsigned char>(y * 53),
                        static_cast<unsigned char>((x + y) * 11),
                        static_cast<unsigned char>(255 - x * 5)});
        }
    }
    return t;
}

// CRC-32 of PNG chunks, to build files that are well formed apart from the fault under test.
uint32_t Crc(const uint8_t* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

// A valid PNG whose header then claims `w` × `h` pixels (CRC fixed up).
std::vector<uint8_t> WithClaimedSize(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = EncodePng(Gradient(2, 2));
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    Put32(b, 16, w);
    Put32(b, 20, h);
    Put32(b, 29, Crc(b.data() + 12, 17));
    return b;
}

bool HaveTool(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Png, RoundTripKeepsEveryPixelAndTheRowOrder) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}, {64, 64}}) {
        const Texture src = Gradient(w, h);
        const std::vector<uint8_t> bytes = EncodePng(src);
        ASSERT_FALSE(bytes.empty());
        Texture back;
        const PngResult r = DecodePng(bytes, back);
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(back.width(), w);
        ASSERT_EQ(back.height(), h);
        EXPECT_EQ(back.pixels(), src.pixels()) << w << "x" << h;
    }
}

TEST(Png, TextureWithoutPixelsEncodesToNothing) {
    EXPECT_TRUE(EncodePng(Texture{}).empty());
    // A render target's stand-in has a size but its pixels are on the GPU: nothing to read.
    const TexturePtr standIn = Texture::StandIn(8, 4);
    EXPECT_EQ(standIn->width(), 8);
    EXPECT_FALSE(standIn->hasPixels());
    EXPECT_TRUE(EncodePng(*standIn).empty());
    standIn->SetPixel(1, 1, Color32{1, 2, 3, 4});
    const Color32 block[4] = {};
    standIn->SetPixels(0, 0, 2, 2, block);
    EXPECT_FALSE(standIn->hasPixels());
    EXPECT_EQ(standIn->GetPixel(1, 1), standIn->GetPixel(-1, -1));
}

// A packaged image decoded to be let go is decoded again, the same, when read after its pixels
// went, and keeps them from then on; changing it before that keeps the pixels it had.
TEST(Png, AReloadableImageReadsTheSameAfterItsPixelsWent) {
    const Texture src = Gradient(5, 3);
    const struct {
        const char* name;
        std::function<void(Texture&)> change;
    } changes[] = {
        {"read", [](Texture& t) { EXPECT_EQ(t.GetPixel(4, 2), Gradient(5, 3).GetPixel(4, 2)); }},
        {"one pixel",
         [](Texture& t) {
             t.SetPixel(4, 2, Color32{1, 2, 3, 4});
         }},
        {"a block",
         [](Texture& t) {
             t.SetPixels(4, 2, 1, 1, std::vector<Color32>{{1, 2, 3, 4}});
         }},
        {"by hand",
         [](Texture& t) {
             t.MutablePixels()[14] = Color32{1, 2, 3, 4};
         }},
    };
    for (const auto& c : changes) {
        Texture t;
        ASSERT_TRUE(DecodeReloadablePng(EncodePng(src), t));
        ASSERT_TRUE(t.reloadable());
        const Texture kept = t;
        t.ReleasePixels();
        EXPECT_TRUE(t.hasPixels());
        c.change(t);
        EXPECT_FALSE(t.reloadable()) << c.name;
        EXPECT_EQ(t.GetPixel(0, 0), src.GetPixel(0, 0)) << c.name;
        const Texture before = t;
        t.ReleasePixels();  // without a source the pixels stay
        EXPECT_EQ(t.pixels(), before.pixels()) << c.name;
        // A copy taken while it held its pixels lets them go and makes them again on its own.
        kept.ReleasePixels();
        EXPECT_EQ(kept.pixels(), src.pixels()) << c.name;
        // Only a change is a new version.
        EXPECT_EQ(kept.version() == t.version(), c.name == std::string("read")) << c.name;
    }
}

TEST(Png, BadInputGivesAClearErrorAndLeavesTheTextureAlone) {
    const std::vector<uint8_t> good = EncodePng(Gradient(8, 8));
    std::vector<uint8_t> badCrc = good;
    badCrc[badCrc.size() - 20] ^= 0x55;  // inside the image data
    const std::vector<uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
    const std::string text = "hello, this is not an image at all";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {"empty", {}, "not a PNG"},
        {"jpeg", jpeg, "not a PNG"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a PNG"},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "corrupt"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), "corrupt"},
        {"data cut", std::vector<uint8_t>(good.begin(), good.end() - 30), "PNG"},
        {"data corrupt", badCrc, "PNG"},
        {"huge", WithClaimedSize(100000, 100000), "larger"},
        {"too many pixels", WithClaimedSize(16000, 16000), "larger"},
        {"zero width", WithClaimedSize(0, 4), ""},
    };
    for (const Case& c : cases) {
        Texture out(3, 3, Color32{1, 2, 3, 4});
        const uint64_t version = out.version();
        const PngResult r = DecodePng(c.bytes, out);
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(out.width(), 3) << c.what;
        EXPECT_EQ(out.version(), version) << c.what;
    }
}

TEST(Png, FileErrorsNameTheFile) {
    test::TempDir dir;
    Texture t;
    PngResult r = ReadPngFile(dir / "missing.png", t);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("missing.png"), std::string::npos) << r.error;

    std::ofstream(dir / "junk.png") << "junk";
    r = ReadPngFile(dir / "junk.png", t);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("junk.png: not a PNG"), std::string::npos) << r.error;

    r = WritePngFile(dir / "no" / "such" / "folder.png", Gradient(2, 2));
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("folder.png"), std::string::npos) << r.error;

    ASSERT_TRUE(WritePngFile(dir / "ok.png", Gradient(5, 4)));
    ASSERT_TRUE(ReadPngFile(dir / "ok.png", t));
    EXPECT_EQ(t.pixels(), Gradient(5, 4).pixels());
}

// ImageMagick reads our files: same size, and pixel for pixel the same colours, top row first.
TEST(Png, ImageMagickReadsWhatWeWrite) {
    if (!HaveTool("identify") || !HaveTool("stream"))
        GTEST_SKIP() << "ImageMagick (identify, stream) is not installed";
    test::TempDir dir;
    const Texture src = Gradient(7, 3);
    ASSERT_TRUE(WritePngFile(dir / "ours.png", src));

    const std::string info = (dir / "info.txt").string();
    const std::string cmd =
        "identify -format '%w %h %m' '" + (dir / "ours.png").string() + "' > '" + info + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string w, h, format;
    std::ifstream(info) >> w >> h >> format;
    EXPECT_EQ(w, "7");
    EXPECT_EQ(h, "3");
    EXPECT_EQ(format, "PNG");

    const std::string raw = (dir / "ours.rgba").string();
    const std::string dump = "stream -map rgba -storage-type char '" + (dir / "ours.png").string() +
                             "' '" + raw + "' 2>/dev/null";
    ASSERT_EQ(std::system(dump.c_str()), 0);
    const std::vector<uint8_t> bytes = ReadAll(raw);
    ASSERT_EQ(bytes.size(), size_t{7 * 3 * 4});
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 7; ++x) {
            // ImageMagick lists the top row first; our row 0 is the bottom one.
            const Color32 c = src.GetPixel(x, 2 - row);
            const size_t at = static_cast<size_t>((row * 7 + x) * 4);
            EXPECT_EQ(bytes[at], c.r);
            EXPECT_EQ(bytes[at + 1], c.g);
            EXPECT_EQ(bytes[at + 2], c.b);
            EXPECT_EQ(bytes[at + 3], c.a);
        }
    }
}

// And we read what ImageMagick writes, in the forms other programs produce: palette, grey,
// 16 bits a channel, no alpha.
TEST(Png, WeReadImageMagickPalettesGreysAndSixteenBits) {
    if (!HaveTool("convert"))
        GTEST_SKIP() << "ImageMagick (convert) is not installed";
    test::TempDir dir;
    struct Case {
        const char* prefix;
        const char* extra;
    } cases[] = {{"PNG8:", ""}, {"PNG24:", ""}, {"PNG48:", ""}, {"PNG:", "-colorspace Gray"}};
    for (const Case& c : cases) {
        const std::string file = (dir / "theirs.png").string();
        std::remove(file.c_str());
        const std::string cmd = std::string("convert -size 4x2 xc:'rgb(255,0,0)' ") + c.extra +
                                " '" + c.prefix + file + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.prefix;
        Texture t;
        const PngResult r = ReadPngFile(file, t);
        ASSERT_TRUE(r) << c.prefix << " " << r.error;
        EXPECT_EQ(t.width(), 4);
        EXPECT_EQ(t.height(), 2);
        const Color32 p = t.GetPixel(3, 1);
        EXPECT_EQ(p.a, 255) << c.prefix;
        if (std::string(c.extra).empty())
            EXPECT_EQ(p, (Color32{255, 0, 0, 255})) << c.prefix;
        else
            EXPECT_TRUE(p.r == p.g && p.g == p.b) << c.prefix;
    }
}

TEST(DecodedImageSize, RefusesEmptyOverlongAndOverfullImages) {
    struct Case {
        int64_t width, height;
        bool accepted;
    };
    const Case cases[] = {
        {1, 1, true},
        {kImageMaxSide, kImageMaxPixels / kImageMaxSide, true},
        {0, 10, false},
        {10, -1, false},
        {kImageMaxSide + 1, 1, false},
        {kImageMaxSide, kImageMaxSide, false},  // each side fits, the total does not
    };
    for (const Case& c : cases)
        EXPECT_EQ(!DecodedSizeFault(c.width, c.height), c.accepted) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace facet::engine
