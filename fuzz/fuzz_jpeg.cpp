// JPEG decoding of arbitrary bytes (a downloaded icon) must end in an image or an error, never a
// crash, a read out of bounds or a jump that skips cleanup.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    facet::engine::Texture out;
    const facet::engine::PngResult r = facet::engine::DecodeImage(std::span(data, size), out);
    if (r && (out.width() <= 0 || out.height() <= 0))
        __builtin_trap();
    return 0;
}
