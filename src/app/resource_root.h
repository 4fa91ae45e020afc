#pragma once
// Where the game's packaged content is: the resources folder next to the executable (an
// installed game), else the source tree's (a development build). Every command that reads
// resources starts with this.

#include <filesystem>

namespace facet::app {

// Points the engine's resource loader at the game's resources and returns that folder.
std::filesystem::path UseGameResources();

}  // namespace facet::app
