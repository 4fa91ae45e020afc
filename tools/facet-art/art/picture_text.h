#pragma once
// The picture text form, the authoring form the game's picture reader accepts: a header line
// "width height background", then one line "colour layer figure ax ay bx by cx cy" per triangle.

#include <filesystem>
#include <string>

#include "art/faceted_picture.h"

namespace facet::art {

std::string PictureText(const FacetedPicture& picture);
// "#RRGGBB", or "#RRGGBBAA" when the colour is not opaque.
std::string HtmlColour(Rgba c);
// Writes the text form; throws std::runtime_error naming the file when it cannot be written.
void WritePictureText(const FacetedPicture& picture, const std::filesystem::path& file);

}  // namespace facet::art
