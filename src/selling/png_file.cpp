/*
 * Encodes a texture into a sibling temporary file and renames it over the target only once the
 * encode has succeeded.
 */
#include "selling/png_file.h"

#include <fmt/format.h>

#include <system_error>

namespace facet {

engine::PngResult WritePngAtomically(const std::filesystem::path& path,
                                     const engine::Texture& texture) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    engine::PngResult result = engine::WritePngFile(temp, texture);
    if (!result) {
        // The cleanup has its own error code, so it cannot throw and the caller still gets the
        // encoder's result.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return result;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return {false, fmt::format("{}: cannot replace the file: {}", path.string(), ec.message())};
    }
    return {true, {}};
}

}  // namespace facet
