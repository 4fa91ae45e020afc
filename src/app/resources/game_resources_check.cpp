/*
 * Tests a folder against two fixed lists and returns the names that fail, files before folders.
 * Each filesystem query takes an error code, so an entry that cannot be examined is reported as
 * missing instead of throwing. File contents are not looked at.
 */
#include "app/resources/game_resources_check.h"

#include <system_error>

namespace facet::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRequiredFiles[] = {
    "Configs/chapters.config", "Configs/pens.config", "Configs/pigment.config",
    "Configs/ads.config",      "Localization/en.txt",
};

// Each must hold at least one file: an empty folder is as broken as a missing one.
constexpr const char* kRequiredFolders[] = {
    "pics", "Sounds", "pen_icons", "pen_markers", "pigment_icons", "ui",
};

bool HasAnyEntry(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return false;
    fs::directory_iterator it(dir, ec);
    // An iterator equal to the end one means an empty folder; any entry counts, a subfolder
    // included.
    return !ec && it != fs::directory_iterator{};
}

}  // namespace

std::vector<std::string> MissingGameResources(const fs::path& folder) {
    std::vector<std::string> missing;
    std::error_code ec;
    for (const char* file : kRequiredFiles) {
        if (!fs::is_regular_file(folder / file, ec))
            missing.emplace_back(file);
    }
    for (const char* dir : kRequiredFolders) {
        if (!HasAnyEntry(folder / dir))
            missing.push_back(std::string(dir) + "/");
    }
    return missing;
}

}  // namespace facet::app
