/*
 * Checks the binary picture format in both directions: a 16-byte header followed by 39 bytes per
 * triangle. Most reading tests take their input from PictureBytes, so the reader is not merely
 * checked against the project's own writer. Writing tests save a sample picture and look at the
 * file's size or at what reading it back gives. Some tests alter state of the whole process,
 * namely the resource root, the file size limit and a signal handler, and put it back before they
 * finish.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>

#include "engine/resources/resources.h"
#include "picture/picture_bytes.h"
#include "picture/picture_file.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

using test::PictureBytes;

// Gives the message of the PictureFileError, or an empty string when parsing succeeds. Other
// exception types pass through and fail the test.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    try {
        PictureFile::ParseBinary(bytes, "pics/broken");
    } catch (const PictureFileError& e) {
        return e.what();
    }
    return "";
}

// A file that cannot be opened yields an empty vector, so a comparison with it fails instead of
// throwing.
std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureBinary, EmptyPictureKeepsHeaderSizeAndColour) {
    PictureBytes b;
    b.Header(0, 64, 48, 255, 128, 0, 51);
    const PictureFile pic = PictureFile::ParseBinary(b.bytes, "pics/empty");
    EXPECT_TRUE(pic.triangles.empty());
    EXPECT_EQ(pic.Width, 64.0f);
    EXPECT_EQ(pic.Height, 48.0f);
    EXPECT_FLOAT_EQ(pic.bgColorR, 1.0f);
    EXPECT_FLOAT_EQ(pic.bgColorG, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(pic.bgColorB, 0.0f);
    // Colour bytes are divided by 255, and 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(pic.bgColorA, 0.2f);
}

// The input ends after the header, so an attempt to read even one record would raise an error.
TEST(PictureBinary, NegativeCountReadsNoTriangles) {
    PictureBytes b;
    b.Header(-3, 10, 10, 0, 0, 0, 255);
    EXPECT_TRUE(PictureFile::ParseBinary(b.bytes, "pics/neg").triangles.empty());
}

TEST(PictureBinary, RecordFieldsLandInPlace) {
    PictureBytes b;
    b.Header(1, 10, 20, 0, 0, 0, 255);
    // The coordinates all differ, so a swapped pair would show, and they are exact in binary, so
    // they can be compared with EXPECT_EQ.
    b.Record(200, 1, 0, 255, -2, 77, 1.5f, -2.0f, 3.25f, 4.0f, -5.0f, 6.5f, 0, 2, 255);
    const PictureFile pic = PictureFile::ParseBinary(b.bytes, "pics/one");
    ASSERT_EQ(pic.triangles.size(), 1u);
    const PictureFileTriangle& t = pic.triangles[0];
    EXPECT_FLOAT_EQ(t.colorR, 200.0f / 255.0f);  // colour bytes are unsigned
    EXPECT_FLOAT_EQ(t.colorG, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(t.colorA, 1.0f);
    EXPECT_EQ(t.z, -2);
    EXPECT_EQ(t.figureIndex, 77);
    EXPECT_EQ(t.a, (facet::Vec2{1.5f, -2.0f}));
    EXPECT_EQ(t.b, (facet::Vec2{3.25f, 4.0f}));
    EXPECT_EQ(t.c, (facet::Vec2{-5.0f, 6.5f}));
    // Any non-zero byte is a set flag.
    EXPECT_FALSE(t.offsetA);
    EXPECT_TRUE(t.offsetB);
    EXPECT_TRUE(t.offsetC);
    EXPECT_EQ(t.bb, engine::Bounds{});  // the reader computes no boxes
}

TEST(PictureBinary, CutShortInputNamesSourceAndOffset) {
    PictureBytes twoRecords;
    twoRecords.Header(2, 10, 10, 0, 0, 0, 255);
    twoRecords.Record(1, 2, 3, 4, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0);
    twoRecords.Record(1, 2, 3, 4, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0);
    const std::vector<uint8_t>& full = twoRecords.bytes;

    struct Case {
        size_t keep;
        std::string expected;
    };
    // Triangles are numbered from 1, and the offset is where the incomplete record starts. Keeping
    // 16 + 39 + 38 bytes leaves record 2 starting at 55 with 38 of its 39 bytes.
    const Case cases[] = {
        {0, "pics/broken: header cut short: 0 of 16 bytes"},
        {15, "pics/broken: header cut short: 15 of 16 bytes"},
        {16, "pics/broken: triangle 1 of 2 cut short at byte offset 16: 0 of 39 bytes"},
        {16 + 39 + 38, "pics/broken: triangle 2 of 2 cut short at byte offset 55: 38 of 39 bytes"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> cut(full.begin(),
                                       full.begin() + static_cast<std::ptrdiff_t>(c.keep));
        EXPECT_EQ(ErrorOf(cut), c.expected) << c.keep << " bytes";
    }
    // The uncut input must parse, which shows that the errors above come from the cut alone.
    EXPECT_EQ(ErrorOf(full), "");
}

// The promised records would take about 84 GB. Reserving by the count could raise an allocation
// error, which ErrorOf does not catch, instead of the message about the first missing record.
TEST(PictureBinary, HugeCountWithoutRecordsFailsWithoutReservingForIt) {
    PictureBytes b;
    b.Header(0x7fffffff, 10, 10, 0, 0, 0, 255);
    EXPECT_NE(ErrorOf(b.bytes).find("triangle 1 of 2147483647 cut short"), std::string::npos);
}

TEST(PictureBinary, ReadsPackagedResourceByName) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "pics");
    PictureBytes b;
    b.Header(1, 30, 20, 10, 20, 30, 255);
    b.Record(255, 255, 255, 255, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1);
    {
        // The stream lives in its own block so that it is flushed and closed before the resource
        // is read.
        std::ofstream out(dir / "pics" / "boat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.bytes.data()),
                  static_cast<std::streamsize>(b.bytes.size()));
    }
    // The root is shared by the whole process, so it is saved here and restored at the end for
    // later tests.
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(dir.path());
    const PictureFile pic = PictureFile::ParseBinaryResource("boat");
    EXPECT_EQ(pic.triangles.size(), 1u);
    EXPECT_EQ(pic.Width, 30.0f);
    for (const char* name : {"missing", "../boat"}) {
        try {
            PictureFile::ParseBinaryResource(name);
            // Without this, a call that throws nothing would let the loop pass unnoticed.
            ADD_FAILURE() << name << " was read";
        } catch (const PictureFileError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"pics/") + name + "\""),
                      std::string::npos)
                << e.what();
        }
    }
    engine::Resources::SetRoot(previous);
}

// The values are picked to show what the format loses: fractional sizes, colours that fall between
// two byte values, and computed boxes.
PictureFile SampleRecord() {
    PictureFile pic;
    pic.Width = 50.7f;
    pic.Height = -12.9f;
    pic.bgColorR = 1.0f;
    pic.bgColorG = 0.5f;
    pic.bgColorB = 0.0f;
    pic.bgColorA = 0.999f;
    PictureFileTriangle t;
    t.a = {0.1f, -0.2f};
    t.b = {10.5f, 3.3f};
    t.c = {-7.25f, 1e-7f};
    t.z = 3;
    t.figureIndex = -8;
    t.offsetA = true;
    t.offsetC = true;
    t.colorR = 0.2f;
    t.colorG = 1.0f;
    t.colorB = 0.5f;
    t.colorA = 0.0f;
    t.calcBB();
    pic.triangles = {t, t};
    pic.triangles[1].z = 0;
    pic.triangles[1].offsetB = true;
    return pic;
}

TEST(PictureBinary, WriteThenReadQuantisesColoursSizesAndDropsBoxes) {
    test::TempDir dir;
    const PictureFile original = SampleRecord();
    original.WriteToBinary(dir / "pic.bin");
    EXPECT_EQ(std::filesystem::file_size(dir / "pic.bin"), 16u + 2u * 39u);

    PictureFile expected = original;
    expected.Width = 50.0f;
    expected.Height = -12.0f;  // truncated toward zero
    // Colours are truncated, not rounded: 0.5 * 255 = 127.5 is stored as 127, and 0.999 * 255 =
    // 254.7 as 254.
    expected.bgColorG = 127.0f / 255.0f;
    expected.bgColorA = 254.0f / 255.0f;
    for (PictureFileTriangle& t : expected.triangles) {
        t.colorR = 51.0f / 255.0f;
        t.colorB = 127.0f / 255.0f;
        t.bb = {};
    }
    // Coordinates are left as they were in the expected picture, because they are stored as full
    // 32-bit floats and must survive bit for bit.
    EXPECT_EQ(PictureFile::ParseBinaryFile(dir / "pic.bin"), expected);
}

TEST(PictureBinary, RewritingATruncatedFileLeavesOnlyTheNewPicture) {
    test::TempDir dir;
    PictureFile big = SampleRecord();
    big.triangles.resize(20, big.triangles[0]);
    big.WriteToBinary(dir / "pic.bin");
    // The first file has 16 + 20 * 39 = 796 bytes. Writing over it without truncating would leave
    // old records behind the new ones.
    SampleRecord().WriteToBinary(dir / "pic.bin");
    EXPECT_EQ(std::filesystem::file_size(dir / "pic.bin"), 16u + 2u * 39u);
}

TEST(PictureBinary, WriteFailuresAreReported) {
    test::TempDir dir;
    // One target lies in a folder that does not exist, which the writer must not create; the other
    // is itself a folder.
    for (const std::filesystem::path& target : {dir / "no-such-folder" / "pic.bin", dir.path()}) {
        EXPECT_THROW(SampleRecord().WriteToBinary(target), PictureFileError) << target;
    }
}

TEST(PictureBinary, DiskFullMidWriteRemovesTheHalfFile) {
    test::TempDir dir;
    PictureFile big = SampleRecord();
    big.triangles.resize(200, big.triangles[0]);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 100;  // the header and two records fit, the rest does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        big.WriteToBinary(dir / "pic.bin");
    } catch (const PictureFileError& e) {
        message = e.what();
    }
    // The limit applies to the whole process, so it is lifted before the checks and before any
    // later test writes a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    // The size is that of the whole picture: 16 + 200 * 39 = 7816 bytes.
    EXPECT_NE(message.find("pic.bin: writing 7816 bytes failed"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(dir / "pic.bin"));
}

TEST(PictureBinary, SampleTextConvertsToTheCommittedBinary) {
    const std::filesystem::path data = FACET_TEST_DATA_DIR "/pictures";
    const PictureFile fromText = PictureFile::ParsePictureFile(data / "sample.txt", true);
    // Every byte is compared, so a change to the text parser, the colour rounding or the field
    // order shows up here.
    EXPECT_EQ(fromText.ToBinary(), ReadAll(data / "sample.bin"));
    const PictureFile fromBinary = PictureFile::ParseBinaryFile(data / "sample.bin");
    ASSERT_EQ(fromBinary.triangles.size(), 4u);
    EXPECT_EQ(fromBinary.triangles[3].z, 2);
    EXPECT_TRUE(fromBinary.triangles[2].offsetA && fromBinary.triangles[2].offsetB);
    EXPECT_FALSE(fromBinary.triangles[2].offsetC);
}

}  // namespace
}  // namespace facet
