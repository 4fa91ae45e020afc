#pragma once
// Packaged content by resource path ("Configs/chapters.config", "pics/origami"), read from the
// resources folder. A path is confined to that folder: absolute paths, ".." steps and links
// that lead outside are refused, so no name coming from data can reach other files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace facet::engine {

class Resources {
  public:
    // The folder resources are read from. The game sets it at start; tests point it at fixtures.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file of a resource path inside the root, or nothing when the path is refused or the
    // file does not exist. A path without an extension also matches one file of that name with
    // any extension ("pen_icons/basic" finds "pen_icons/basic.png").
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

    static std::optional<std::string> LoadText(std::string_view resourcePath);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath);

    // True when `resourcePath` is a relative path that stays inside the root.
    static bool IsSafePath(std::string_view resourcePath);
};

}  // namespace facet::engine
