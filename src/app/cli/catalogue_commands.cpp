// `facet catalogue`: the pictures in the order of play with their chapter, drawing time and how
// often the player has sold each.

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/cli/commands.h"
#include "app/resource_root.h"
#include "catalogue/chapters.h"
#include "catalogue/config_error.h"
#include "catalogue/decorators.h"
#include "progress/user_progress.h"

namespace facet::app {

namespace {

void ListCatalogue() {
    UseGameResources();
    const Chapters* catalogue = nullptr;
    try {
        catalogue = &Chapters::Instance();
        // The pens and pigments stop the game just as the chapters do when they are broken.
        Decorators::Instance();
    } catch (const ConfigError& e) {
        throw CommandError{e.what()};
    }
    const auto& record = UserProgress::Instance();

    std::size_t nameWidth = 4;
    for (const auto& pic : catalogue->AllPictures)
        nameWidth = std::max(nameWidth, pic->Name.size());

    std::string out = fmt::format("{:>8}  {:<{}}  {:>7}  {:>8}  {:>4}\n", "position", "name",
                                  nameWidth, "chapter", "max time", "sold");
    for (const auto& pic : catalogue->AllPictures) {
        const int chapter = pic->Chapter ? pic->Chapter->Index + 1 : 0;
        out += fmt::format("{:>8}  {:<{}}  {:>7}  {:>6} s  {:>4}\n", pic->IndexInGame, pic->Name,
                           nameWidth, chapter, pic->MaxDrawingTime, record.getSoldCount(pic->Name));
    }
    std::fputs(out.c_str(), stdout);
}

}  // namespace

void RegisterCatalogueCommands(CLI::App& app, const AppOptions& /*options*/) {
    auto* command = app.add_subcommand(
        "catalogue", "List the pictures in the order of play: chapter, drawing time, times sold");
    command->callback(ListCatalogue);
}

}  // namespace facet::app
