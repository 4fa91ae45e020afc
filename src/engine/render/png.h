#pragma once
// PNG encoding and decoding of textures. Decoding takes bytes from outside (icons on disk, packaged
// images), so it checks everything before it allocates: a file that is not a PNG, is truncated or
// corrupt, or claims more pixels than a game image can have gives an error message, never a crash.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace facet::engine {

// Largest image we accept on either side, and in total: well above any screen or icon, far below
// what would exhaust memory.
inline constexpr int kPngMaxSide = 16384;
inline constexpr int64_t kPngMaxPixels = int64_t{64} * 1024 * 1024;

struct PngResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// RGBA, 8 bits a channel, rows written top row first as PNG wants (the texture's rows are
// bottom-up). An empty texture cannot be encoded and gives an empty result.
std::vector<uint8_t> EncodePng(const Texture& texture);

// Decodes any PNG (palette, grey, 16-bit, with or without alpha) into RGBA pixels. On failure
// `out` is left untouched.
PngResult DecodePng(std::span<const uint8_t> bytes, Texture& out);

// File forms; the error names the file.
PngResult WritePngFile(const std::filesystem::path& path, const Texture& texture);
PngResult ReadPngFile(const std::filesystem::path& path, Texture& out);

}  // namespace facet::engine
