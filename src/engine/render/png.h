#pragma once
// PNG encoding and decoding of textures. Decoding takes bytes from outside (icons on disk, packaged
// images), so it checks everything before it allocates: a file that is not a PNG, is truncated or
// corrupt, or claims more pixels than a game image can have gives an error message, never a crash.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace facet::engine {

// Largest image any of our decoders accepts on either side, and in total: well above any screen
// or icon, far below what would exhaust memory.
inline constexpr int kImageMaxSide = 16384;
inline constexpr int64_t kImageMaxPixels = int64_t{64} * 1024 * 1024;

// Why a decoder must refuse an image that claims `width` x `height` pixels, or nothing when the
// size is within the limits above. Checked before any pixel memory is allocated.
std::optional<std::string> DecodedSizeFault(int64_t width, int64_t height);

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

// DecodePng, keeping `bytes` as the texture's pixel source (Texture::SetPixelSource): the
// decoded pixels may then go once uploaded, and are decoded again when read.
PngResult DecodeReloadablePng(std::vector<uint8_t> bytes, Texture& out);

// File forms; the error names the file. Reading a file that PngFileWriter still has to write
// waits for it first.
PngResult WritePngFile(const std::filesystem::path& path, const Texture& texture);
PngResult ReadPngFile(const std::filesystem::path& path, Texture& out);

// Writes so that a reader never sees half a file: the bytes go to a temporary file next to the
// target (PATH.tmp), which then replaces the target in one rename. On failure the target is
// as it was and no temporary file is left.
PngResult WritePngFileAtomically(const std::filesystem::path& path, const Texture& texture);

}  // namespace facet::engine
