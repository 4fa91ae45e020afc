#pragma once
// The folders the game keeps files in: the persistent data folder (progress, icons), the cache
// folder (share image) and the application data folder. On Linux they follow the XDG base
// directory rules; `--data-dir` (and tests) override the persistent folder.

#include <filesystem>
#include <optional>

namespace facet::engine {

class Folders {
  public:
    // $XDG_DATA_HOME/facet, else ~/.local/share/facet (or the override).
    static std::filesystem::path PersistentData();
    // $XDG_CACHE_HOME/facet, else ~/.cache/facet (or the override).
    static std::filesystem::path Cache();

    static void OverridePersistentData(std::optional<std::filesystem::path> folder);
    static void OverrideCache(std::optional<std::filesystem::path> folder);

    // Creates the folder (and its parents) when missing; false when that failed.
    static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace facet::engine
