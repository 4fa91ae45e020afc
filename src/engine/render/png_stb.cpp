// PNG through the stb headers, for the browser build where libpng is not at hand. The checks are
// the desktop's: the signature first, the size from the header before any pixel memory is
// allocated, and a truncated or corrupt file refused with a message.

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "engine/render/png.h"
#include "engine/render/stb_decode.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PngResult Fail(std::string message) {
    return PngResult{false, std::move(message)};
}

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           uint32_t{b[at + 3]};
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uint32_t crc = 0xffffffffu;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// What libpng checks and stb_image does not: each chunk's checksum (stb reads on past a damaged
// one and returns garbage pixels), and the size in the header before anything is decoded. A
// file cut short is left to stb, which says so.
std::optional<std::string> ChunkFault(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        if (const auto fault = DecodedSizeFault(Read32(bytes, 16), Read32(bytes, 20)))
            return fault;
    }
    size_t at = sizeof kSignature;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = Read32(bytes, at);
        if (length > bytes.size() - at - 12)
            return std::nullopt;
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (Crc32(bytes.subspan(at + 4, length + 4)) != Read32(bytes, at + 8 + length))
            return fmt::format("corrupt PNG: the {} chunk fails its checksum", type);
        if (type == "IEND")
            break;
        at += 12 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::optional<std::string> DecodedSizeFault(int64_t width, int64_t height) {
    if (width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
        width * height <= kImageMaxPixels)
        return std::nullopt;
    return fmt::format("image of {}x{} pixels is larger than the {}x{} accepted", width, height,
                       kImageMaxSide, kImageMaxSide);
}

PngResult StbDecode(std::span<const uint8_t> bytes, const char* kind, Texture& out) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7fffffff));
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels))
        return Fail(fmt::format("corrupt {} header: {}", kind, stbi_failure_reason()));
    if (const auto fault = DecodedSizeFault(width, height))
        return Fail(*fault);
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr)
        return Fail(fmt::format("truncated or corrupt {}: {}", kind, stbi_failure_reason()));
    Texture decoded(width, height);
    std::vector<Color32>& target = decoded.MutablePixels();
    const auto rowBytes = static_cast<size_t>(width) * 4;
    // Texture rows run from the bottom up; image rows from the top down.
    for (int y = 0; y < height; ++y)
        std::memcpy(
            target.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width),
            pixels + static_cast<size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(pixels);
    decoded.SetFilter(out.filter());
    decoded.SetMipmaps(out.mipmaps());
    out = std::move(decoded);
    return PngResult{true, {}};
}

std::vector<uint8_t> EncodePng(const Texture& texture) {
    // A stand-in has no pixels to write (ReadPixels brings a render target's back first).
    if (texture.width() <= 0 || texture.height() <= 0 || !texture.hasPixels())
        return {};
    std::vector<uint8_t> bytes;
    const int w = texture.width();
    const int h = texture.height();
    // The last row first with a negative stride: our rows are stored bottom-up.
    const auto* lastRow = reinterpret_cast<const uint8_t*>(
        texture.pixels().data() + static_cast<size_t>(h - 1) * static_cast<size_t>(w));
    if (!stbi_write_png_to_func(AppendBytes, &bytes, w, h, 4, lastRow, -w * 4))
        return {};
    return bytes;
}

PngResult DecodePng(std::span<const uint8_t> bytes, Texture& out) {
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature))
        return Fail("not a PNG file");
    if (const auto fault = ChunkFault(bytes))
        return Fail(*fault);
    return StbDecode(bytes, "PNG", out);
}

}  // namespace facet::engine
