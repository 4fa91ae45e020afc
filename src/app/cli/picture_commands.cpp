#include "app/cli/commands.h"

namespace facet::app {

void RegisterPictureCommands(CLI::App& /*app*/, const AppOptions& /*options*/) {}

}  // namespace facet::app
