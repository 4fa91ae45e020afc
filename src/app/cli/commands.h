#pragma once
// Each subsystem's subcommands register themselves here; main() only wires them together.
// A command's callback throws `CommandError` for bad input; main prints it as one line.

#include <CLI/CLI.hpp>

#include "app/app_options.h"

namespace facet::app {

void RegisterSaveCommands(CLI::App& app, const AppOptions& options);
void RegisterPictureCommands(CLI::App& app, const AppOptions& options);
void RegisterCatalogueCommands(CLI::App& app, const AppOptions& options);
void RegisterAutoplayCommand(CLI::App& app, const AppOptions& options);
void RegisterSimulateCommands(CLI::App& app, const AppOptions& options);
void RegisterSceneCommand(CLI::App& app, const AppOptions& options);

// The game itself, when no subcommand is given. Returns the process exit status.
int RunGame(const AppOptions& options);

}  // namespace facet::app
