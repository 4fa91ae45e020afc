#include "engine/render/jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <memory>
#include <string>
#include <vector>

#include "fmt/format.h"

namespace facet::engine {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back to
// the decode call; everything the jump crosses lives in the heap-held Job, so no C++ object is
// skipped over and nothing held in registers is trusted afterwards.
struct Job {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf escape{};
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
    std::vector<uint8_t> row;
    Texture decoded;  // built completely before the caller's texture is touched
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
    Job* job = static_cast<Job*>(info->client_data);
    (*info->err->format_message)(info, job->message);
    std::longjmp(job->escape, 1);
}

// Corrupt-data warnings would otherwise go to stderr; a damaged download is refused instead.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {
        Job* job = static_cast<Job*>(info->client_data);
        (*info->err->format_message)(info, job->message);
        std::longjmp(job->escape, 1);
    }
}

PngResult Fail(std::string message) {
    return PngResult{false, std::move(message)};
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PngResult DecodeJpeg(std::span<const uint8_t> bytes, Texture& out) {
    if (!LooksLikeJpeg(bytes))
        return Fail("not a JPEG file");
    const auto job = std::make_unique<Job>();
    jpeg_decompress_struct& info = job->info;
    info.err = jpeg_std_error(&job->errors);
    job->errors.error_exit = OnFatalError;
    job->errors.emit_message = OnMessage;
    info.client_data = job.get();

    if (setjmp(job->escape)) {
        if (job->created)
            jpeg_destroy_decompress(&job->info);
        return Fail(fmt::format("corrupt JPEG: {}", job->message));
    }
    jpeg_create_decompress(&info);
    job->created = true;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);

    const auto width = static_cast<int64_t>(info.image_width);
    const auto height = static_cast<int64_t>(info.image_height);
    if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide ||
        width * height > kPngMaxPixels) {
        jpeg_destroy_decompress(&info);
        return Fail(fmt::format("image of {}x{} pixels is larger than the {}x{} accepted", width,
                                height, kPngMaxSide, kPngMaxSide));
    }
    // libjpeg turns grey and YCbCr into RGB; Adobe CMYK stays CMYK and is converted below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const auto channels = static_cast<std::size_t>(info.output_components);
    Texture& decoded = job->decoded;
    decoded.Resize(w, h);
    job->row.resize(static_cast<std::size_t>(w) * channels);
    std::vector<Color32>& pixels = decoded.MutablePixels();
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {job->row.data()};
        const auto y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        // Texture rows run from the bottom up; JPEG rows from the top down.
        Color32* target =
            pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
        const uint8_t* source = job->row.data();
        for (int x = 0; x < w; ++x, source += channels) {
            if (cmyk) {
                // Adobe writes inverted CMYK: the stored values already are 255 - ink.
                const auto k = static_cast<unsigned>(source[3]);
                target[x] = Color32{static_cast<uint8_t>(source[0] * k / 255u),
                                    static_cast<uint8_t>(source[1] * k / 255u),
                                    static_cast<uint8_t>(source[2] * k / 255u), 255};
            } else {
                target[x] = Color32{source[0], source[1], source[2], 255};
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out = std::move(decoded);
    return PngResult{true, {}};
}

PngResult DecodeImage(std::span<const uint8_t> bytes, Texture& out) {
    if (LooksLikeJpeg(bytes))
        return DecodeJpeg(bytes, out);
    if (bytes.size() < 4 || bytes[0] != 0x89 || bytes[1] != 'P' || bytes[2] != 'N' ||
        bytes[3] != 'G')
        return Fail("neither a PNG nor a JPEG image");
    return DecodePng(bytes, out);
}

}  // namespace facet::engine
