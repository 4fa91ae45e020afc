#include "engine/render/png.h"

#include <png.h>

#include <cstring>

#include "fmt/format.h"

namespace facet::engine {
namespace {

// PNG files start with these eight bytes; checking them first gives a plain "not a PNG" instead
// of libpng's terse message for, say, a JPEG or a text file.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PngResult Fail(std::string message) {
    return PngResult{false, std::move(message)};
}

}  // namespace

std::optional<std::string> DecodedSizeFault(int64_t width, int64_t height) {
    if (width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
        width * height <= kImageMaxPixels)
        return std::nullopt;
    return fmt::format("image of {}x{} pixels is larger than the {}x{} accepted", width, height,
                       kImageMaxSide, kImageMaxSide);
}

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Writes the rows into `out`; false when libpng fails. Nothing with a destructor lives in this
// function's frame, since libpng's errors return here by longjmp.
bool WriteRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
               png_bytepp rows, std::vector<uint8_t>* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendToBuffer, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // An icon is written on the frame of a sale: zlib's fastest level with each row taken as
    // its difference from the row above (a picture's facets repeat down the rows) encodes a
    // 512x512 icon about four times faster than the default settings, for a file about
    // two-thirds larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Texture& texture) {
    // A stand-in has no pixels to write (ReadPixels brings a render target's back first).
    if (texture.width() <= 0 || texture.height() <= 0 || !texture.hasPixels())
        return {};
    const auto width = static_cast<png_uint_32>(texture.width());
    const auto height = static_cast<png_uint_32>(texture.height());
    // Our rows are stored bottom-up; a PNG's first row is the top one.
    const auto* pixels = reinterpret_cast<const uint8_t*>(texture.pixels().data());
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(height - 1 - y) * width * 4);
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * height + 1024);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && WriteRows(png, info, width, height, rows.data(), &bytes);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        return {};
    return bytes;
}

PngResult DecodePng(std::span<const uint8_t> bytes, Texture& out) {
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature))
        return Fail("not a PNG file");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string msg = image.message;
        png_image_free(&image);
        return Fail(fmt::format("corrupt PNG header: {}", msg));
    }
    const auto width = static_cast<int64_t>(image.width);
    const auto height = static_cast<int64_t>(image.height);
    if (const auto fault = DecodedSizeFault(width, height)) {
        png_image_free(&image);
        return Fail(*fault);
    }

    image.format = PNG_FORMAT_RGBA;
    Texture decoded(static_cast<int>(width), static_cast<int>(height));
    const auto stride = -static_cast<png_int_32>(width * 4);
    std::vector<Color32>& pixels = decoded.MutablePixels();
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        std::string msg = image.message;
        png_image_free(&image);
        return Fail(fmt::format("truncated or corrupt PNG: {}", msg));
    }
    png_image_free(&image);
    decoded.SetFilter(out.filter());
    decoded.SetMipmaps(out.mipmaps());
    out = std::move(decoded);
    return PngResult{true, {}};
}

}  // namespace facet::engine
