// JPEG through stb_image, for the browser build where libjpeg is not at hand; the same checks
// as the desktop's decoder (see stb_decode.h).

#include "engine/render/jpeg.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/stb_decode.h"

namespace facet::engine {

namespace {

uint8_t At(std::span<const uint8_t> bytes, size_t at) {
    return at < bytes.size() ? bytes[at] : 0;  // stb_image reads zeros past the end
}

// The Huffman tables, as libjpeg checks them: stb_image takes a table of more than 256 codes
// and writes past its own arrays building it. Every table segment of the file counts, also
// those between the scans of a progressive image; in a valid file the scans' own 0xFF bytes
// are followed by 0x00 or a restart and never read as a segment.
bool HuffmanTablesFit(std::span<const uint8_t> bytes) {
    size_t at = 2;  // after the start-of-image marker
    while (at + 1 < bytes.size()) {
        const uint8_t marker = bytes[at + 1];
        if (bytes[at] != 0xFF || marker == 0xFF) {
            ++at;  // scan data, or fill before a marker
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += 2;  // stuffing, restarts, start and end: no segment follows
            continue;
        }
        const size_t length = (size_t{At(bytes, at + 2)} << 8) | At(bytes, at + 3);
        if (marker == 0xC4) {
            // As stb reads them: tables while the segment's length lasts, the last one whole.
            for (size_t table = at + 4; table < at + 2 + length;) {
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i)
                    codes += At(bytes, table + i);
                if (codes > 256)
                    return false;
                table += 17 + codes;
            }
        }
        at += 2 + std::max<size_t>(length, 2);
    }
    return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PngResult DecodeJpeg(std::span<const uint8_t> bytes, Texture& out) {
    if (!LooksLikeJpeg(bytes))
        return PngResult{false, "not a JPEG file"};
    if (!HuffmanTablesFit(bytes))
        return PngResult{false, "corrupt JPEG: a Huffman table holds more than 256 codes"};
    return StbDecode(bytes, "JPEG", out);
}

PngResult DecodeImage(std::span<const uint8_t> bytes, Texture& out) {
    if (LooksLikeJpeg(bytes))
        return DecodeJpeg(bytes, out);
    if (bytes.size() < 4 || bytes[0] != 0x89 || bytes[1] != 'P' || bytes[2] != 'N' ||
        bytes[3] != 'G')
        return PngResult{false, "neither a PNG nor a JPEG image"};
    return DecodePng(bytes, out);
}

}  // namespace facet::engine
