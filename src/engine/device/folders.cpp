/*
 * Picks each folder on every call: an override first, then the XDG variable, then a default under
 * the home folder. The overrides are shared by the whole process, so setting one affects later
 * lookups but not paths already returned. Looking up a path does not create it; Ensure does that.
 */
#include "engine/device/folders.h"

#include <cstdlib>
#include <system_error>

namespace facet::engine {

namespace {

struct Overrides {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> cache;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // A relative value is ignored, as if the variable were not set.
    if (const char* v = std::getenv(variable); v != nullptr && v[0] == '/') {
        return std::filesystem::path(v) / "facet";
    }
    // With HOME unset or empty, the same subfolders are placed under the system's temporary
    // folder.
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = (home != nullptr && home[0] != '\0')
                                           ? std::filesystem::path(home)
                                           : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / "facet";
}

}  // namespace

std::filesystem::path Folders::PersistentData() {
    // An override is returned as given, with no "facet" added; nullopt brings back the lookup.
    if (overrides().data)
        return *overrides().data;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Folders::Cache() {
    if (overrides().cache)
        return *overrides().cache;
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

void Folders::OverridePersistentData(std::optional<std::filesystem::path> folder) {
    overrides().data = std::move(folder);
}

void Folders::OverrideCache(std::optional<std::filesystem::path> folder) {
    overrides().cache = std::move(folder);
}

bool Folders::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    return !ec && std::filesystem::is_directory(folder, ec);
}

}  // namespace facet::engine
