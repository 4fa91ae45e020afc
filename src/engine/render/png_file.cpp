// Reading and writing PNG files on disk, the same for either codec (libpng on the desktop, the
// stb headers in the browser): only the bytes in memory differ between them.
#include "engine/render/png.h"

#include <fstream>
#include <system_error>

#include "engine/render/png_file_writer.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

// A PNG on disk larger than this cannot hold an image we would accept anyway.
constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

PngResult Fail(std::string message) {
    return PngResult{false, std::move(message)};
}

}  // namespace

PngResult WritePngFile(const std::filesystem::path& path, const Texture& texture) {
    const std::vector<uint8_t> bytes = EncodePng(texture);
    if (bytes.empty())
        return Fail(fmt::format("{}: cannot encode an empty image", path.string()));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return Fail(fmt::format("{}: cannot open for writing", path.string()));
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        return Fail(fmt::format("{}: write failed", path.string()));
    return PngResult{true, {}};
}

PngResult WritePngFileAtomically(const std::filesystem::path& path, const Texture& texture) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    PngResult result = WritePngFile(temp, texture);
    std::error_code ec;
    if (!result) {
        std::filesystem::remove(temp, ec);
        return result;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Fail(fmt::format("{}: cannot replace the file: {}", path.string(), ec.message()));
    }
    return PngResult{true, {}};
}

PngResult ReadPngFile(const std::filesystem::path& path, Texture& out) {
    // An icon handed to the writer moments ago is read as written, not as the one before it.
    PngFileWriter::Instance().WaitFor(path);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return Fail(fmt::format("{}: {}", path.string(), ec.message()));
    if (size > kMaxFileBytes)
        return Fail(
            fmt::format("{}: file of {} bytes is too large for an image", path.string(), size));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Fail(fmt::format("{}: cannot open", path.string()));
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Fail(fmt::format("{}: read failed", path.string()));
    PngResult r = DecodePng(bytes, out);
    if (!r)
        r.error = fmt::format("{}: {}", path.string(), r.error);
    return r;
}

}  // namespace facet::engine
