#pragma once
// The last step of a conversion: the picture text file becomes the binary picture resource the
// game loads, through the game's own picture reader and writer, so the resource holds exactly
// what the game would make of the text (layer ranks, XY-offset flags, byte colours).

#include <filesystem>

#include "picture/picture_file.h"

namespace facet::art {

// Throws std::runtime_error naming the file and the fault.
void TextToBinaryPicture(const std::filesystem::path& textFile, bool enableXYOffsets,
                         const std::filesystem::path& binaryFile);

// A binary picture resource, read as the game reads it.
PictureFile ReadBinaryPicture(const std::filesystem::path& binaryFile);

}  // namespace facet::art
