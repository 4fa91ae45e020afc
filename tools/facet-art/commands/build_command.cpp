/*
 * Defines the two subcommands that turn SVG art into picture resources: one walks a list and draws
 * from an icon set, the other takes a single SVG file. Both end in ConvertOne, which facetises the
 * art, writes the text form and makes the binary resource from that text. Options are parsed into
 * static variables first, and the callbacks then do the work. Failures travel as exceptions out of
 * the callbacks, so a list run stops at its first bad row and leaves the pictures already
 * converted in place.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "art/binary_step.h"
#include "art/facetiser.h"
#include "art/icon_set.h"
#include "art/picture_text.h"
#include "art/tsv_table.h"
#include "commands/commands.h"
#include "svg/svg_error.h"

namespace facet::art {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be opened");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The column is fetched outside the try block, so a missing field keeps its own message instead of
// being reported as a bad number.
int ParseCount(const TsvRow& row, const std::string& column) {
    const std::string& text = row.at(column);
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        // stoi stops at the first character that is not a digit, so "12abc" gives 12 with used =
        // 2; comparing with the full length of 5 rejects it. Text that is no number, or is too
        // large for an int, throws and reaches the same error below.
        if (used == text.size() && v > 0) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw std::runtime_error(row.file.string() + ":" + std::to_string(row.line) + ": " + column +
                             " \"" + text + "\" is not a positive whole number");
}

// One picture from art to binary resource; the text form is kept beside for the development
// loading path.
size_t ConvertOne(const std::string& svg, const std::string& artName, const std::string& name,
                  int triangles, bool xyOffsets, const fs::path& textFile,
                  const fs::path& binaryFile) {
    FacetiseResult result;
    try {
        result = Facetise(svg, name, FacetiseSettings{triangles, 100});
    } catch (const SvgError& e) {
        // SvgError knows nothing of where the art came from, so artName is put in front to
        // identify the file or icon.
        throw std::runtime_error(artName + ": " + e.what());
    }
    // Triangles can be missing even when the art has shapes, since Facetise drops those too small
    // for its facet size.
    if (result.picture.triangles.empty()) {
        throw std::runtime_error(artName + ": the art has no filled shape");
    }
    // A bare file name has an empty parent path, for which there is no folder to create.
    if (textFile.has_parent_path()) {
        fs::create_directories(textFile.parent_path());
    }
    WritePictureText(result.picture, textFile);
    // The binary is made by reading back the text file, so the text must be written first.
    TextToBinaryPicture(textFile, xyOffsets, binaryFile);
    return result.picture.triangles.size();
}

}  // namespace

void AddBuildCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("build", "Convert every picture of the list into resources");
    // The option variables are static because CLI11 keeps references to them and fills them during
    // parsing, after this function has returned; the callback, which captures nothing, reads the
    // same variables.
    static fs::path icons, list, out, text;
    static std::vector<std::string> only;
    cmd->add_option("--icons", icons, "icon set JSON (the art)")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_option("--list", list, "picture list: name, type, icon, triangles, xy_offsets")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_option("--out", out, "folder of the binary picture resources")->required();
    cmd->add_option("--text", text, "folder for the text forms (TYPE/NAME.txt)")->required();
    cmd->add_option("--only", only, "convert only these pictures");
    cmd->callback([] {
        const IconSet set = IconSet::Load(icons);
        const std::vector<TsvRow> rows = ReadTsv(list);
        // ConvertOne creates only the text file's folder, so the folder for the binaries is made
        // here.
        fs::create_directories(out);
        const std::set<std::string> wanted(only.begin(), only.end());
        const auto start = std::chrono::steady_clock::now();
        size_t n = 0;
        for (const TsvRow& row : rows) {
            // Counted before the filter, so progress shows a row's place in the list: picking only
            // the third of 40 pictures prints 3/40.
            ++n;
            const std::string& name = row.at("name");
            // An empty set means that --only was not given, and then nothing is filtered out.
            if (!wanted.empty() && !wanted.contains(name)) {
                continue;
            }
            const std::string& icon = row.at("icon");
            const std::string where = list.string() + ":" + std::to_string(row.line);
            // Checked before Svg is called so that the error names the line of the list, which Svg
            // cannot know.
            if (!set.Contains(icon)) {
                throw std::runtime_error(where + ": the art set has no icon \"" + icon + "\"");
            }
            // For type T and name N the text goes to T/N.txt under the text folder and the binary
            // to N, without an extension, under the output folder. Only "1" turns the offsets on;
            // an empty xy_offsets field is an error from at.
            const size_t count = ConvertOne(
                set.Svg(icon), icons.string() + " icon \"" + icon + "\" (picture " + name + ")",
                name, ParseCount(row, "triangles"), row.at("xy_offsets") == "1",
                text / row.at("type") / (name + ".txt"), out / name);
            std::cout << n << "/" << rows.size() << " " << name << " " << count << std::endl;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "converted in " << seconds << " s" << std::endl;
    });
}

void AddConvertCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("convert", "Convert one SVG file into a picture resource");
    static fs::path svg, out, text;
    static std::string name;
    static int triangles = 500;
    static bool noOffsets = false;
    cmd->add_option("SVG", svg, "flat-colour SVG file")->required()->check(CLI::ExistingFile);
    cmd->add_option("OUT", out, "binary picture resource to write")->required();
    cmd->add_option("--name", name, "picture name (seeds the shading); the file name by default");
    cmd->add_option("--triangles", triangles, "wanted number of triangles")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--text", text, "where the text form goes (default: OUT.txt)");
    cmd->add_flag("--no-xy-offsets", noOffsets, "leave the XY-offset flags off");
    cmd->callback([] {
        // The stem of "art/fox.svg" is "fox". Since the name seeds the shading, renaming the SVG
        // changes its facet colours unless --name is given.
        const std::string picture = name.empty() ? svg.stem().string() : name;
        // The suffix is appended, not swapped for the existing extension, so the text path always
        // differs from OUT.
        const fs::path textFile = text.empty() ? fs::path(out.string() + ".txt") : text;
        const size_t count =
            ConvertOne(ReadFile(svg), svg.string(), picture, triangles, !noOffsets, textFile, out);
        std::cout << picture << " " << count << std::endl;
    });
}

}  // namespace facet::art
