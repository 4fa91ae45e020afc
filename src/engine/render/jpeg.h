#pragma once
// JPEG decoding of textures, for images that arrive from outside (a downloaded icon). Like PNG
// decoding it checks the image before it allocates: bytes that are not a JPEG, are truncated
// or corrupt, or claim more pixels than a game image can have give an error, never a crash.

#include <cstdint>
#include <span>

#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace facet::engine {

// True when the bytes start like a JPEG file (SOI marker).
bool LooksLikeJpeg(std::span<const uint8_t> bytes);

// Decodes a baseline or progressive JPEG (grey, colour or CMYK) into opaque RGBA pixels, with
// the same size limits as PNG. On failure `out` is left untouched.
PngResult DecodeJpeg(std::span<const uint8_t> bytes, Texture& out);

// A PNG or a JPEG, told apart by their first bytes.
PngResult DecodeImage(std::span<const uint8_t> bytes, Texture& out);

}  // namespace facet::engine
