#pragma once
// The whole content of a picture file, or a PictureFileError naming the file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace facet {

std::vector<uint8_t> ReadPictureFileBytes(const std::filesystem::path& filePath);

}  // namespace facet
