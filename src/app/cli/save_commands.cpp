#include "app/cli/commands.h"

namespace facet::app {

void RegisterSaveCommands(CLI::App& /*app*/, const AppOptions& /*options*/) {}

}  // namespace facet::app
