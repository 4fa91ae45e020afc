// PNG files written off the game's thread: they appear whole, a reader waits for one still on
// its way, a quit in the middle of a write finishes it, and a failed write leaves the old file.

#include "engine/render/png_file_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "support/full_disk.h"
#include "support/held_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::engine {
namespace {

namespace fs = std::filesystem;

// Noise compresses badly, so a large image takes a while to encode: long enough for a reader
// or a quit to come while it is still being written.
Texture NoisyImage(int side, uint32_t seed) {
    Texture t(side, side);
    uint32_t s = seed * 2654435761u + 1u;
    for (Color32& c : t.MutablePixels()) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        c = {static_cast<unsigned char>(s), static_cast<unsigned char>(s >> 8),
             static_cast<unsigned char>(s >> 16), static_cast<unsigned char>(s >> 24)};
    }
    return t;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file at `path` decodes to exactly `expected`.
void ExpectWrittenImage(const fs::path& path, const Texture& expected) {
    Texture read;
    const PngResult result = ReadPngFile(path, read);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(read.width(), expected.width());
    ASSERT_EQ(read.height(), expected.height());
    EXPECT_TRUE(read.pixels() == expected.pixels()) << path;
    EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << path;
}

struct WriterCase {
    const char* name;
    bool threaded;
};

class PngFileWriterTest : public testing::TestWithParam<WriterCase> {
  protected:
    test::TempDir dir;
};

TEST_P(PngFileWriterTest, EveryFileAskedForAppearsWholeWithItsPreparation) {
    PngFileWriter writer({}, GetParam().threaded);
    EXPECT_EQ(writer.threaded(), GetParam().threaded);
    const auto half = [](Texture full) {
        Texture out(full.width() / 2, full.height() / 2);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                out.SetPixel(x, y, full.GetPixel(2 * x, 2 * y));
        return out;
    };
    std::vector<Texture> expected;
    for (uint32_t i = 0; i < 4; ++i) {
        Texture image = NoisyImage(64 + 32 * static_cast<int>(i), i);
        expected.push_back(i % 2 ? half(image) : image);
        writer.Submit(dir / ("icon" + std::to_string(i) + ".png"), std::move(image),
                      i % 2 ? PngFileWriter::Prepare(half) : PngFileWriter::Prepare());
    }
    writer.Wait();
    EXPECT_EQ(writer.Poll(), 0);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectWrittenImage(dir / ("icon" + std::to_string(i) + ".png"), expected[i]);
}

TEST_P(PngFileWriterTest, AFullDiskLeavesTheOldFileAndNoTemporaryOne) {
    const fs::path path = dir / "icon.png";
    std::ofstream(path) << "an old icon";
    test::LogCapture log;
    {
        PngFileWriter writer({}, GetParam().threaded);
        {
            const test::FullDisk full(100);
            writer.Submit(path, NoisyImage(128, 7));
            writer.Wait();
        }
        EXPECT_EQ(writer.Poll(), 1);
    }
    EXPECT_TRUE(log.ContainsError("icon.png.tmp"));
    EXPECT_EQ(FileText(path), "an old icon");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Writes, PngFileWriterTest,
                         testing::Values(WriterCase{"OnAThreadOfItsOwn", true},
                                         WriterCase{"AtOnceWithoutThreads", false}),
                         [](const testing::TestParamInfo<WriterCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(PngFileWriter, AReaderOfAFileStillOnItsWayReadsTheNewImage) {
    const test::TempDir dir;
    const fs::path path = dir / "icon.png";
    std::ofstream(path) << "an old icon";
    const Texture image = NoisyImage(1024, 3);
    PngFileWriter::Instance().Submit(path, image);
    ExpectWrittenImage(path, image);
}

TEST(PngFileWriter, QuittingInTheMiddleOfAWriteFinishesTheFile) {
    const test::TempDir dir;
    const fs::path path = dir / "icon.png";
    std::ofstream(path) << "an old icon";
    const Texture image = NoisyImage(1024, 5);
    {
        PngFileWriter writer;
        writer.Submit(path, image);
    }  // gone at once, as at the game's end
    ExpectWrittenImage(path, image);
}

// A writer on a held disk, noting each file with its image's width.
PngFileWriter::Writer OnDisk(test::HeldDisk& disk) {
    return [&disk](const fs::path& path, const Texture& image) {
        disk.Write(path.filename().string() + ":" + std::to_string(image.width()));
        return PngResult{true, {}};
    };
}

TEST(PngFileWriter, ANewerImageOfAFileStillWaitingReplacesIt) {
    test::HeldDisk disk;
    disk.Hold(true);
    PngFileWriter writer(OnDisk(disk));
    writer.Submit("a.png", Texture(1, 1));
    disk.WaitForStart(1);  // a.png is being written: a newer one is written after it
    writer.Submit("b.png", Texture(2, 2));
    writer.Submit("a.png", Texture(3, 3));
    writer.Submit("b.png", Texture(4, 4));
    disk.Hold(false);
    writer.Wait();
    EXPECT_EQ(disk.written(), (std::vector<std::string>{"a.png:1", "b.png:4", "a.png:3"}));
}

}  // namespace
}  // namespace facet::engine
