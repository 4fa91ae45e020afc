#include "app/cli/commands.h"

namespace facet::app {

void RegisterCatalogueCommands(CLI::App& /*app*/, const AppOptions& /*options*/) {}

}  // namespace facet::app
