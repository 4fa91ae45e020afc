/*
 * Gathers the places where resources may lie, lets the search pick one and points the engine's
 * loader at it. A folder passed to OverrideGameResources waits in a function-local static, so it
 * has to be set before UseGameResources runs to have an effect. A failed search throws before
 * SetRoot is reached.
 */
#include "app/resource_root.h"

#include <optional>
#include <system_error>

#include "app/app_options.h"
#include "app/resources/resource_search.h"
#include "engine/resources/resources.h"

namespace facet::app {

namespace {

std::optional<std::filesystem::path>& overridden() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

void OverrideGameResources(std::filesystem::path folder) {
    overridden() = std::move(folder);
}

std::filesystem::path UseGameResources() {
    // The running executable itself, whatever the working folder or the name it was started by.
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    ResourcePlaces places;
    // An empty path drops both candidates that depend on the executable's folder, leaving the
    // installed one.
    places.executable = ec ? std::filesystem::path{} : executable;
    places.buildOutputDir = FACET_BUILD_OUTPUT_DIR;
    places.sourceResources = FACET_SOURCE_RESOURCES_DIR;
    places.relativeToBinary = FACET_RESOURCES_FROM_BINARY;
    places.installedResources = FACET_INSTALLED_RESOURCES_DIR;
    const ResourceSearchResult found = FindGameResources(places, overridden());
    if (found.root.empty())
        throw CommandError{found.error};
    engine::Resources::SetRoot(found.root);
    return found.root;
}

}  // namespace facet::app
