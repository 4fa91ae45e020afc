/*
 * Turns a set of places into either one complete resources folder or one line of error text. A
 * folder chosen by the caller is the sole one considered; otherwise the candidates are listed in
 * order of priority, and the first that exists as a directory decides the result, complete or not.
 */
#include "app/resources/resource_search.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

#include "app/resources/game_resources_check.h"

namespace facet::app {

namespace fs = std::filesystem;

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // The comparison is made on disk, so two spellings of one folder, or a link to it, match. A
    // path that does not exist gives false through ec, not an exception.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty())
            out += ", ";
        out += item;
    }
    return out;
}

std::vector<fs::path> Candidates(const ResourcePlaces& places) {
    std::vector<fs::path> candidates;
    const fs::path binaryDir = places.executable.parent_path();
    if (SameFolder(binaryDir, places.buildOutputDir) && !places.sourceResources.empty())
        candidates.push_back(places.sourceResources);
    // An executable in /opt/facet/bin with "../share/facet" gives /opt/facet/share/facet. The ".."
    // is removed in the text alone, without following links.
    if (!binaryDir.empty() && !places.relativeToBinary.empty())
        candidates.push_back((binaryDir / places.relativeToBinary).lexically_normal());
    if (!places.installedResources.empty())
        candidates.push_back(places.installedResources);
    return candidates;
}

ResourceSearchResult Checked(const fs::path& folder) {
    const std::vector<std::string> missing = MissingGameResources(folder);
    if (missing.empty())
        return {folder, {}};
    return {{},
            fmt::format("the resources folder {} is incomplete: missing {}", folder.string(),
                        Joined(missing))};
}

}  // namespace

ResourceSearchResult FindGameResources(const ResourcePlaces& places,
                                       const std::optional<fs::path>& chosen) {
    std::error_code ec;
    if (chosen) {
        if (!fs::is_directory(*chosen, ec))
            return {
                {},
                fmt::format("no resources folder at {} (given by --resources)", chosen->string())};
        return Checked(*chosen);
    }
    // The first folder that exists is the game's: a damaged installation is reported, not
    // silently replaced by another copy of possibly another version.
    std::vector<std::string> looked;
    for (const fs::path& candidate : Candidates(places)) {
        // A candidate that is absent or cannot be queried is only noted for the final message.
        if (fs::is_directory(candidate, ec))
            return Checked(candidate);
        looked.push_back(candidate.string());
    }
    return {{},
            fmt::format("no resources folder found (looked in {}); --resources DIR names one",
                        looked.empty() ? std::string("no place") : Joined(looked))};
}

}  // namespace facet::app
