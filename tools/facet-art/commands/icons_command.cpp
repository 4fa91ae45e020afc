/*
 * Defines the subcommand that renders a list of images to PNG files. A row's source prefix picks
 * the route: "art:" takes an icon from the set and rasterises its SVG, while "shape:" draws a
 * named shape in a given colour. Rows are handled in list order, and those under ui/ are also
 * gathered into a listing. The listing is held in memory and written at the end, if a manifest
 * path was given.
 */
#include <filesystem>
#include <fstream>
#include <iostream>

#include "art/icon_set.h"
#include "art/tsv_table.h"
#include "commands/commands.h"
#include "render/icon_raster.h"

namespace facet::art {

namespace fs = std::filesystem;

namespace {

// Accepts "48" for a square or "32x16" for width by height, with both sides from 4 to 4096.
std::pair<int, int> ParseSize(const TsvRow& row) {
    const std::string& s = row.at("size");
    const size_t x = s.find('x');
    try {
        // Without an "x", find returns npos, so substr takes the whole text and the width serves
        // as the height too.
        const int w = std::stoi(s.substr(0, x));
        const int h = x == std::string::npos ? w : std::stoi(s.substr(x + 1));
        if (w >= 4 && h >= 4 && w <= 4096 && h <= 4096) {
            return {w, h};
        }
    } catch (const std::exception&) {
    }
    // Reached both when a side is out of range and when stoi threw, so either way the message
    // quotes the original text.
    throw std::runtime_error(row.file.string() + ":" + std::to_string(row.line) + ": size \"" + s +
                             "\" is not N or WxH");
}

}  // namespace

void AddIconsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("icons", "Render the interface, pen and pigment images");
    // CLI11 writes to these during parsing, after this function has returned, so they must outlive
    // it.
    static fs::path icons, list, out, manifest;
    cmd->add_option("--icons", icons, "icon set JSON (the art)")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_option("--list", list, "image list: file, source, size, colour, padding")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_option("--out", out, "resources folder the files are written under")->required();
    cmd->add_option("--manifest", manifest, "also list the images of ui/ with their sizes here");
    cmd->callback([] {
        const IconSet set = IconSet::Load(icons);
        const auto rows = ReadTsv(list);
        // Tab-separated with a "#" note first and then a header row, which is the layout ReadTsv
        // accepts.
        std::string listing =
            "# The interface images, made by facet-art icons from tools/facet-art/icons.tsv.\n"
            "file\twidth\theight\tsource\n";
        for (const TsvRow& row : rows) {
            const fs::path file = row.at("file");
            // Listed names stay inside the resources folder.
            if (file.is_absolute() || file.lexically_normal().string().starts_with("..")) {
                throw std::runtime_error(list.string() + ":" + std::to_string(row.line) +
                                         ": file must be a path inside the resources folder");
            }
            const fs::path png = out / file;
            // List entries may name subfolders that do not exist yet.
            fs::create_directories(png.parent_path());
            const std::string& source = row.at("source");
            const auto [w, h] = ParseSize(row);
            if (source.starts_with("art:")) {
                // Padding is optional, so it is looked up directly: at would throw for an absent
                // or empty field. Either case means 0.
                const auto pad = row.fields.find("padding");
                const int padding =
                    pad == row.fields.end() || pad->second.empty() ? 0 : std::stoi(pad->second);
                // substr(4) removes the "art:" prefix, leaving the icon name; Svg throws if the
                // set does not have it.
                RasteriseSvg(set.Svg(source.substr(4)), w, padding, png);
            } else if (source.starts_with("shape:")) {
                const auto col = row.fields.find("colour");
                Rgba c{0.3, 0.6, 0.9, 1};
                if (col != row.fields.end() && !col->second.empty()) {
                    // A colour that cannot be parsed leaves the default blue in place instead of
                    // stopping the run.
                    c = ParseSvgColour(col->second).value_or(c);
                }
                DrawShape(source.substr(6), w, h, c, png);
            } else {
                throw std::runtime_error(list.string() + ":" + std::to_string(row.line) +
                                         ": source must start with art: or shape:");
            }
            std::cout << file.string() << " " << w << "x" << h << std::endl;
            // Only the first path component is compared, and only the last is listed:
            // "ui/close.png" appears as "close.png". The path cannot be empty here, because at
            // rejects an empty file field.
            if (file.begin()->string() == "ui") {
                listing += file.filename().string() + "\t" + std::to_string(w) + "\t" +
                           std::to_string(h) + "\t" + source + "\n";
            }
        }
        // Written after the loop, so a row that throws leaves any earlier manifest untouched.
        if (!manifest.empty()) {
            std::ofstream m(manifest, std::ios::binary | std::ios::trunc);
            m << listing;
            if (!m) {
                throw std::runtime_error(manifest.string() + ": cannot be written");
            }
        }
    });
}

}  // namespace facet::art
