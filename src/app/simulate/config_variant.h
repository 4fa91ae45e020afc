#pragma once
// A configuration the simulation plays: the shipped one, or a folder of other Configs/ files
// (chapters, pens, pigments, ads) laid over the shipped resources. A folder may hold the files
// itself or in a Configs/ folder of its own; files it does not hold are the shipped ones. Its
// resources folder is built under the simulation's output of hard links to the shipped files
// (copies where links cannot be made) and its own configuration files, so a play of it reads
// exactly what a game started with those files would.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace facet::app {

struct ConfigVariant {
    std::string label;                  // "shipped", or the folder's name
    std::filesystem::path source;       // the folder given; empty for the shipped configuration
    std::filesystem::path resources;    // the resources folder its plays read
    std::vector<std::string> replaced;  // the configuration files the folder holds
    std::vector<int> chapterSizes;      // pictures per chapter, once checked
};

// The configuration files a folder may hold.
extern const char* const kConfigFiles[4];

// Builds the variant of `folder` under `into`. Throws std::runtime_error when the folder does
// not exist, holds none of the configuration files or holds a .config file of another name.
ConfigVariant BuildConfigVariant(const std::filesystem::path& shipped,
                                 const std::filesystem::path& folder, std::string label,
                                 const std::filesystem::path& into);

// Reads the variant's configuration as the game does at start-up (the catalogue of pictures and
// chapters, the pens and pigments, the ad and bonus settings) and returns the first fault, worded
// with the file, the line and what is wrong; nothing when all of it reads. `scratch` is an empty
// data folder for the fresh player record the catalogue reads. Fills in the chapters' sizes.
std::optional<std::string> CheckConfigVariant(ConfigVariant& variant,
                                              const std::filesystem::path& scratch);

}  // namespace facet::app
