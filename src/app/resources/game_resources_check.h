#pragma once
// What a resources folder must hold for the game to start: the configurations and texts it
// reads at start-up and the folders of pictures, sounds and images it loads from. Checked once
// at start so a broken installation stops with one clear line instead of blank screens later.

#include <filesystem>
#include <string>
#include <vector>

namespace facet::app {

// The entries missing from `folder` ("Configs/chapters.config", "pics/" for a missing or empty
// folder), in a fixed order; empty when the folder holds everything the game needs.
std::vector<std::string> MissingGameResources(const std::filesystem::path& folder);

}  // namespace facet::app
