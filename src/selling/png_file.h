#pragma once
// Writes a PNG so that a reader never sees half a file: the bytes go to a temporary file next
// to the target, which then replaces the target in one rename.

#include <filesystem>

#include "engine/render/png.h"

namespace facet {

engine::PngResult WritePngAtomically(const std::filesystem::path& path,
                                     const engine::Texture& texture);

}  // namespace facet
