#pragma once
// Draws stored pictures with cairo: one picture as a preview, or the whole catalogue as a
// contact sheet of small previews with their names and triangle counts.

#include <filesystem>
#include <string>
#include <vector>

#include "art/binary_step.h"

namespace facet::art {

// Writes a PNG of `size` pixels on the longer side. Throws std::runtime_error on failure.
void RenderPreview(const PictureFile& picture, int size, const std::filesystem::path& png);

struct SheetEntry {
    std::string name;
    PictureFile picture;
};

void RenderSheet(const std::vector<SheetEntry>& entries, int cell, int columns,
                 const std::filesystem::path& png);

}  // namespace facet::art
