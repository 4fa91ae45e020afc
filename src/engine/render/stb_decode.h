#pragma once
// The browser build's one decoder for PNG and JPEG (stb_image), shared by both formats' entry
// points: the size is read and checked before any pixel memory is allocated.

#include <cstdint>
#include <span>

#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace facet::engine {

// `kind` names the format in messages ("PNG", "JPEG"). On failure `out` is left untouched.
PngResult StbDecode(std::span<const uint8_t> bytes, const char* kind, Texture& out);

}  // namespace facet::engine
