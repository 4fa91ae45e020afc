/*
 * Maps resource paths to files under one root folder and reads them whole. Both loaders go through
 * Resolve, which checks the path's text first, then looks for the file, and finally compares real
 * locations so that links are covered too. The root is shared by all calls, so changing it affects
 * every later lookup.
 */
#include "engine/resources/resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace facet::engine {

namespace fs = std::filesystem;

namespace {

fs::path& root() {
    static fs::path r = "resources";
    return r;
}

// Whether `candidate` (resolved through links) lies inside `base`.
bool IsInside(const fs::path& base, const fs::path& candidate) {
    std::error_code ec;
    const fs::path b = fs::weakly_canonical(base, ec);
    if (ec)
        return false;
    const fs::path c = fs::weakly_canonical(candidate, ec);
    if (ec)
        return false;
    auto bi = b.begin();
    auto ci = c.begin();
    // Compares whole path components, not characters: with base /a/res, the candidate /a/res2/x
    // fails at res2 although its text starts with the base. A candidate equal to the base counts
    // as inside.
    for (; bi != b.end(); ++bi, ++ci) {
        if (ci == c.end() || *bi != *ci)
            return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in one go as far as the file's size says (a picture is read at every load, and byte
    // by byte that was a twentieth of it), then whatever a growing file has gained since.
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    std::vector<uint8_t> bytes;
    if (!ec && size > 0 && size < bytes.max_size()) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // Trims to what really arrived: if the size said 100 and 80 bytes came, the 20 zero-filled
        // ones go. The bad() test must precede the plain stream test, which is also true for a
        // mere early end.
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad())
            return std::nullopt;
        if (!in)
            return bytes;  // the file ended at or before its size
    }
    // Also reads the whole file when its size was unknown or reported as 0. An empty file gives an
    // empty vector, not nullopt.
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace

void Resources::SetRoot(fs::path r) {
    root() = std::move(r);
}

const fs::path& Resources::Root() {
    return root();
}

bool Resources::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.find('\0') != std::string_view::npos)
        return false;
    const fs::path p{std::string(resourcePath)};
    // Joining a rooted path onto the root with operator/ would replace the root instead of
    // extending it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // Only a component that is exactly ".." is refused; a name such as "a..b" passes.
    for (const auto& part : p) {
        if (part == "..")
            return false;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) {
        Log::Error("resource path refused: {}", resourcePath);
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path file = root() / std::string(resourcePath);
    if (fs::is_regular_file(file, ec)) {
        if (!IsInside(root(), file))
            return std::nullopt;
        return file;
    }
    if (file.has_extension())
        return std::nullopt;
    // No extension given: look for one file of that stem.
    const fs::path dir = file.parent_path();
    if (!fs::is_directory(dir, ec))
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // stem() drops just the last extension: "basic" matches basic.png but not basic.tar.gz.
        // Directory order is unspecified, so with several matches any one of them may be returned.
        if (entry.is_regular_file(ec) && entry.path().stem() == file.filename()) {
            if (!IsInside(root(), entry.path()))
                return std::nullopt;
            return entry.path();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto bytes = LoadBytes(resourcePath);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view resourcePath) {
    const auto file = Resolve(resourcePath);
    if (!file)
        return std::nullopt;
    return ReadFile(*file);
}

}  // namespace facet::engine
