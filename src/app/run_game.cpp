#include <cstdio>

#include "app/cli/commands.h"

namespace facet::app {

int RunGame(const AppOptions& /*options*/) {
    std::fprintf(stderr, "facet: the game window is not built yet; try `facet --help`\n");
    return 1;
}

}  // namespace facet::app
