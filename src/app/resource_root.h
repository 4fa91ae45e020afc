#pragma once
// Where the game's packaged content is: the folder given by --resources, the source tree's in a
// development build, else the installed one (see app/resources/resource_search.h). Every command
// that reads resources starts with this.

#include <filesystem>

namespace facet::app {

// The folder --resources named; it replaces the search.
void OverrideGameResources(std::filesystem::path folder);

// Points the engine's resource loader at the game's resources and returns that folder. Throws
// CommandError (one line naming the folder and what is missing) when there is no complete one.
std::filesystem::path UseGameResources();

}  // namespace facet::app
