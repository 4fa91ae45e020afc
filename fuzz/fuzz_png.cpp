// PNG decoding of arbitrary bytes must end in an image or an error, never a crash or a read out
// of bounds.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    facet::engine::Texture out;
    const facet::engine::PngResult r = facet::engine::DecodePng(std::span(data, size), out);
    if (r && (out.width() <= 0 || out.height() <= 0))
        __builtin_trap();
    return 0;
}
