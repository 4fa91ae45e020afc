#pragma once
// Which resources folder the game reads: the one named on the command line, else the source
// tree's when the executable runs where the build wrote it (development), else the installed
// one found from the executable's own place (a relocated prefix or an unpacked package), else
// the one of the prefix the game was built for.

#include <filesystem>
#include <optional>
#include <string>

namespace facet::app {

struct ResourcePlaces {
    std::filesystem::path executable;        // the running program, links resolved
    std::filesystem::path buildOutputDir;    // where the build writes the executable
    std::filesystem::path sourceResources;   // the source tree's resources folder
    std::filesystem::path relativeToBinary;  // e.g. "../share/facet", from the executable's folder
    std::filesystem::path installedResources;  // e.g. "/usr/share/facet", the built-for prefix's
};

struct ResourceSearchResult {
    std::filesystem::path root;  // set when a complete folder was found
    std::string error;           // otherwise one line: the folder and what is missing
};

ResourceSearchResult FindGameResources(const ResourcePlaces& places,
                                       const std::optional<std::filesystem::path>& chosen);

}  // namespace facet::app
