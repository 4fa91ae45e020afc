#include "picture/file_bytes.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <system_error>

#include "picture/picture_file_error.h"

namespace facet {

std::vector<uint8_t> ReadPictureFileBytes(const std::filesystem::path& filePath) {
    std::error_code ec;
    // A folder opens like a file but fails on the first read.
    if (std::filesystem::is_directory(filePath, ec))
        throw PictureFileError(
            fmt::format("{}: is a folder, not a picture file", filePath.string()));
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        throw PictureFileError(
            fmt::format("{}: cannot open: {}", filePath.string(), std::strerror(errno)));
    try {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        if (!in.bad())
            return bytes;
    } catch (const std::ios_base::failure&) {
    }
    throw PictureFileError(fmt::format("{}: read failed", filePath.string()));
}

}  // namespace facet
