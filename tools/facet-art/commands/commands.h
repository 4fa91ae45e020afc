#pragma once
// The subcommands of facet-art; each registers its options and its action.

#include <CLI/CLI.hpp>

namespace facet::art {

void AddBuildCommand(CLI::App& app);
void AddConvertCommand(CLI::App& app);
void AddPreviewCommands(CLI::App& app);
void AddIconsCommand(CLI::App& app);

}  // namespace facet::art
