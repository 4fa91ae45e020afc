#pragma once
// Reading back the chart files through real decoders: the SVG through an XML parser, the PNG
// through libpng.

#include <filesystem>
#include <optional>
#include <string>

namespace facet::test {

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The size the root <svg> element declares ("640px" or "640"), or nothing with `why` set when
// the file is not well-formed XML with an <svg> root.
std::optional<ImageSize> SvgSize(const std::filesystem::path& file, std::string& why);
// The decoded size, or nothing with `why` set when libpng cannot decode every row.
std::optional<ImageSize> PngSize(const std::filesystem::path& file, std::string& why);

}  // namespace facet::test
