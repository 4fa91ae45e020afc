// The binary picture resource: reader and writer.

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "engine/resources/resources.h"
#include "picture/file_bytes.h"
#include "picture/picture_file.h"

namespace facet {

namespace {

// Reads little-endian values from a byte span whose length the caller has already checked.
class RecordReader {
  public:
    RecordReader(std::span<const uint8_t> bytes, size_t offset) : bytes_(bytes), at_(offset) {}

    // Each read moves the position on, so the order of the calls is the file layout. There is no
    // bounds check here.
    uint8_t U8() { return bytes_[at_++]; }
    // The lowest byte comes first whatever the byte order of the machine: 0x10 0x27 0x00 0x00
    // gives 10000.
    uint32_t U32() {
        uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8)
            v |= static_cast<uint32_t>(bytes_[at_++]) << shift;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // Takes over the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
    float F32() { return std::bit_cast<float>(U32()); }
    float Channel() { return static_cast<float>(U8()) / 255.0f; }
    // Any non-zero byte counts as true, while the writer stores just 0 or 1.
    bool Flag() { return U8() != 0; }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_;
};

// Counterpart of RecordReader: methods of the same name must keep the same byte count and order.
// It appends to a vector owned by the caller, which must outlive it.
class RecordWriter {
  public:
    explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}

    void U8(uint8_t v) { out_.push_back(v); }
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<uint8_t>((v >> shift) & 0xFFu));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    // The low byte of the channel x 255 truncated toward zero: 1.0 -> 255, 0.5 -> 127.
    void Channel(float c) { U8(static_cast<uint8_t>(static_cast<uint32_t>(Truncate(c * 255.0f)))); }
    void Flag(bool f) { U8(f ? 1 : 0); }

    // Truncation toward zero that saturates at the int32 range (NaN gives 0) instead of being
    // undefined for values a record may hold after rescaling.
    static int32_t Truncate(float v) {
        // Tested first because NaN fails both comparisons below and would reach the cast.
        if (std::isnan(v))
            return 0;
        if (v <= static_cast<float>(std::numeric_limits<int32_t>::min()))
            return std::numeric_limits<int32_t>::min();
        // The int32 maximum rounds up to 2147483648 as a float, so >= is needed: that value itself
        // does not fit. The next smaller float, 2147483520, does.
        if (v >= static_cast<float>(std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(v);
    }

  private:
    std::vector<uint8_t>& out_;
};

}  // namespace

PictureFile PictureFile::ParseBinaryResource(std::string_view name) {
    const std::string path = fmt::format("pics/{}", name);
    const auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes)
        throw PictureFileError(fmt::format("picture resource \"{}\" not found", path));
    return ParseBinary(*bytes, path);
}

PictureFile PictureFile::ParseBinaryFile(const std::filesystem::path& filePath) {
    return ParseBinary(ReadPictureFileBytes(filePath), filePath.string());
}

PictureFile PictureFile::ParseBinary(std::span<const uint8_t> bytes, std::string_view source) {
    // Must come before the header reads, and before the subtraction of kHeaderSize below, which
    // would wrap around for a shorter input.
    if (bytes.size() < kHeaderSize)
        throw PictureFileError(
            fmt::format("{}: header cut short: {} of {} bytes", source, bytes.size(), kHeaderSize));
    RecordReader header(bytes, 0);
    PictureFile pic;
    const int32_t count = header.I32();
    pic.Width = static_cast<float>(header.I32());
    pic.Height = static_cast<float>(header.I32());
    pic.bgColorR = header.Channel();
    pic.bgColorG = header.Channel();
    pic.bgColorB = header.Channel();
    pic.bgColorA = header.Channel();

    // A negative count reads no triangles. Room is made only for records that are really there,
    // so a count that lies costs nothing.
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    // With 94 bytes there is room for (94 - 16) / 39 = 2 records, whatever the count says.
    pic.triangles.reserve(std::min(wanted, (bytes.size() - kHeaderSize) / kTriangleRecordSize));
    for (size_t i = 0; i < wanted; ++i) {
        const size_t offset = kHeaderSize + i * kTriangleRecordSize;
        // The subtraction cannot wrap: the header check covers the first offset, and each record
        // that passes covers the next. With 60 bytes and a count of 2, the second record starts at
        // 55, finds 5 of 39 bytes and throws.
        if (bytes.size() - offset < kTriangleRecordSize)
            throw PictureFileError(fmt::format(
                "{}: triangle {} of {} cut short at byte offset {}: {} of {} bytes", source, i + 1,
                count, offset, bytes.size() - offset, kTriangleRecordSize));
        RecordReader r(bytes, offset);
        PictureFileTriangle& t = pic.triangles.emplace_back();
        t.colorR = r.Channel();
        t.colorG = r.Channel();
        t.colorB = r.Channel();
        t.colorA = r.Channel();
        t.z = r.I32();
        t.figureIndex = r.I32();
        // Braces guarantee evaluation from left to right, so x is read before y; as arguments in
        // parentheses the two reads could happen in either order.
        t.a = {r.F32(), r.F32()};
        t.b = {r.F32(), r.F32()};
        t.c = {r.F32(), r.F32()};
        t.offsetA = r.Flag();
        t.offsetB = r.Flag();
        t.offsetC = r.Flag();
    }
    return pic;
}

std::vector<uint8_t> PictureFile::ToBinary() const {
    // The count is stored as an int32, so a larger number could not be written to the header.
    if (triangles.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw PictureFileError(
            fmt::format("{} triangles are more than a picture file can hold", triangles.size()));
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderSize + kTriangleRecordSize * triangles.size());
    RecordWriter w(bytes);
    w.I32(static_cast<int32_t>(triangles.size()));
    // The size loses its fraction here, 1080.9 becoming 1080, while the vertices below keep their
    // full float values.
    w.I32(RecordWriter::Truncate(Width));
    w.I32(RecordWriter::Truncate(Height));
    w.Channel(bgColorR);
    w.Channel(bgColorG);
    w.Channel(bgColorB);
    w.Channel(bgColorA);
    for (const PictureFileTriangle& t : triangles) {
        w.Channel(t.colorR);
        w.Channel(t.colorG);
        w.Channel(t.colorB);
        w.Channel(t.colorA);
        w.I32(t.z);
        w.I32(t.figureIndex);
        for (const facet::Vec2& v : {t.a, t.b, t.c}) {
            w.F32(v.x);
            w.F32(v.y);
        }
        w.Flag(t.offsetA);
        w.Flag(t.offsetB);
        w.Flag(t.offsetC);
    }
    return bytes;
}

void PictureFile::WriteToBinary(const std::filesystem::path& filePath) const {
    // Built before the file is opened, because opening truncates it: if ToBinary throws, an
    // existing picture is left untouched.
    const std::vector<uint8_t> bytes = ToBinary();
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out)
        throw PictureFileError(
            fmt::format("{}: cannot create: {}", filePath.string(), std::strerror(errno)));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up only now. Checking before the
    // close would miss that, and the destructor would not report it.
    out.close();
    if (out.fail()) {
        // A half-written picture would read back as a different picture or not at all.
        // Only a regular file is ours to remove; a device or a pipe stays where it is.
        std::error_code ignored;
        // The error_code forms do not throw, so a failed clean-up cannot replace the
        // PictureFileError below.
        if (std::filesystem::is_regular_file(filePath, ignored))
            std::filesystem::remove(filePath, ignored);
        throw PictureFileError(
            fmt::format("{}: writing {} bytes failed", filePath.string(), bytes.size()));
    }
}

}  // namespace facet
