#include "picture/file_bytes.h"

#include <stdexcept>

#include "engine/core/bounded_file.h"
#include "picture/picture_file_error.h"

namespace facet {

namespace {

// Far above the largest picture (about 80 KB binary, a few hundred KB as text): anything larger
// is not a picture, and reading it (a device, a growing file) is not attempted.
constexpr uintmax_t kMaxPictureFileBytes = 64u << 20;

}  // namespace

std::vector<uint8_t> ReadPictureFileBytes(const std::filesystem::path& filePath) {
    try {
        return engine::BoundedFile::Read(filePath, kMaxPictureFileBytes);
    } catch (const std::runtime_error& e) {
        throw PictureFileError(e.what());
    }
}

}  // namespace facet
