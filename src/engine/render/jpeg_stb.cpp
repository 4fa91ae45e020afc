// JPEG through stb_image, for the browser build where libjpeg is not at hand; the same checks
// as the desktop's decoder (see stb_decode.h).

#include "engine/render/jpeg.h"
#include "engine/render/stb_decode.h"

namespace facet::engine {

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PngResult DecodeJpeg(std::span<const uint8_t> bytes, Texture& out) {
    if (!LooksLikeJpeg(bytes))
        return PngResult{false, "not a JPEG file"};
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
