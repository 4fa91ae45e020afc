/*
 * Defines two subcommands for looking at finished binary pictures: one renders a single resource
 * to a PNG, the other loads the pictures of a list and lays them out on one sheet. Both read
 * through ReadBinaryPicture and leave the drawing to the render functions.
 */
#include <filesystem>
#include <iostream>

#include "art/binary_step.h"
#include "art/tsv_table.h"
#include "commands/commands.h"
#include "render/picture_render.h"

namespace facet::art {

namespace fs = std::filesystem;

void AddPreviewCommands(CLI::App& app) {
    {
        auto* cmd = app.add_subcommand("preview", "Render one binary picture resource as a PNG");
        // Static because CLI11 fills these after the function has returned. The enclosing block
        // keeps them apart from the other command's variables, which reuse the name png.
        static fs::path pic, png;
        static int size = 512;
        cmd->add_option("PIC", pic, "binary picture resource")
            ->required()
            ->check(CLI::ExistingFile);
        cmd->add_option("OUT", png, "PNG to write")->required();
        // The range is checked during parsing, so a bad size is refused before the callback runs.
        cmd->add_option("--size", size, "pixels on the longer side")->check(CLI::Range(16, 8192));
        cmd->callback([] { RenderPreview(ReadBinaryPicture(pic), size, png); });
    }
    {
        auto* cmd = app.add_subcommand("sheet", "Render every picture of the list on one sheet");
        static fs::path list, pics, png;
        static int cell = 96, columns = 16;
        cmd->add_option("OUT", png, "PNG to write")->required();
        cmd->add_option("--list", list, "picture list (its order is the sheet's)")
            ->required()
            ->check(CLI::ExistingFile);
        cmd->add_option("--pics", pics, "folder of the binary picture resources")
            ->required()
            ->check(CLI::ExistingDirectory);
        cmd->add_option("--cell", cell, "pixels per preview")->check(CLI::Range(16, 1024));
        cmd->add_option("--columns", columns, "previews per row")->check(CLI::Range(1, 100));
        cmd->callback([] {
            std::vector<SheetEntry> entries;
            // The temporary vector lives until the loop ends, so the row references stay valid.
            for (const TsvRow& row : ReadTsv(list)) {
                // The list name is the file name, without an extension, just as the build command
                // writes it.
                entries.push_back({row.at("name"), ReadBinaryPicture(pics / row.at("name"))});
            }
            // Drawing starts only once the whole list is loaded, so memory use grows with its
            // length.
            RenderSheet(entries, cell, columns, png);
            std::cout << entries.size() << " pictures on " << png.string() << std::endl;
        });
    }
}

}  // namespace facet::art
