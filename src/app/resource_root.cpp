#include "app/resource_root.h"

#include <system_error>

#include "engine/resources/resources.h"

namespace facet::app {

std::filesystem::path UseGameResources() {
    // The running executable itself, whatever the working folder or the name it was started by.
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto root = engine::Resources::FindDefaultRoot(ec ? std::filesystem::path{} : executable);
    engine::Resources::SetRoot(root);
    return root;
}

}  // namespace facet::app
