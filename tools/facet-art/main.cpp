// facet-art: turns flat vector art into the game's faceted pictures, previews them, and renders
// the interface icons. Every failure names the file and the reason and exits with status 1.

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "commands/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"facet-art: the content tool for pictures, previews and icons"};
    app.require_subcommand(1);
    facet::art::AddBuildCommand(app);
    facet::art::AddConvertCommand(app);
    facet::art::AddPreviewCommands(app);
    facet::art::AddIconsCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "facet-art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
