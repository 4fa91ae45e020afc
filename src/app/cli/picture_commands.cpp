// `facet picture info` and `facet picture convert`: look into a binary picture and turn an
// authoring text file into one.

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "app/cli/commands.h"
#include "picture/picture_file.h"

namespace facet::app {

namespace {

// The draw time `info` reports is that of a new player: every upgrade track at level 0, which is
// one pen, a stroke width of 0.25 (the width track's level-0 value 0.5, halved as the pens use
// it) and a pen speed of 1.
constexpr float kStartPens = 1.0f;
constexpr float kStartStrokeWidth = 0.25f;
constexpr float kStartPenSpeed = 1.0f;

// Clamps to 0..1 before scaling, so out-of-range channels still print as two hex digits. The
// result is rounded, not truncated: 0.5 becomes 127.5 and then 128, shown as 80.
int ChannelByte(float channel) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

// The file is parsed and the estimate worked out before the first line is printed, so a picture
// that fails to parse leaves nothing on stdout.
void PrintInfo(const std::string& file) {
    PictureFile pic;
    try {
        pic = PictureFile::ParseBinaryFile(file);
    } catch (const PictureFileError& e) {
        throw CommandError{e.what()};
    }
    // A set, because the report counts distinct z values: triangles at z 0, 0 and 3 make two
    // layers, whatever the gap between them.
    std::set<int32_t> layers;
    int flags = 0;
    for (const PictureFileTriangle& t : pic.triangles) {
        layers.insert(t.z);
        // Counts flags, not triangles, so one triangle can add up to three.
        flags += int{t.offsetA} + int{t.offsetB} + int{t.offsetC};
    }
    const float estimate = pic.EstimateDrawTime(kStartPens, kStartStrokeWidth, kStartPenSpeed);
    std::fputs(fmt::format("size: {}x{}\n", pic.Width, pic.Height).c_str(), stdout);
    std::fputs(
        fmt::format("background: #{:02X}{:02X}{:02X}{:02X}\n", ChannelByte(pic.bgColorR),
                    ChannelByte(pic.bgColorG), ChannelByte(pic.bgColorB), ChannelByte(pic.bgColorA))
            .c_str(),
        stdout);
    std::fputs(fmt::format("triangles: {}\n", pic.triangles.size()).c_str(), stdout);
    std::fputs(fmt::format("layers: {}\n", layers.size()).c_str(), stdout);
    std::fputs(fmt::format("xy-offset flags set: {}\n", flags).c_str(), stdout);
    std::fputs(fmt::format("estimated draw time: {:.2f} s ({} pen, stroke width {}, speed {})\n",
                           estimate, kStartPens, kStartStrokeWidth, kStartPenSpeed)
                   .c_str(),
               stdout);
}

// Parsing finishes before the output file is touched, so a faulty text file leaves an existing
// binary as it was. Parse and write share one try block, and a PictureFileError from either ends
// up as the one-line command error.
void Convert(const std::string& textFile, const std::string& binaryFile, bool xyOffsets) {
    try {
        const PictureFile pic = PictureFile::ParsePictureFile(textFile, xyOffsets);
        pic.WriteToBinary(binaryFile);
        std::fputs(
            fmt::format("wrote {} triangles to {}\n", pic.triangles.size(), binaryFile).c_str(),
            stdout);
    } catch (const PictureFileError& e) {
        throw CommandError{e.what()};
    }
}

}  // namespace

void RegisterPictureCommands(CLI::App& app, const AppOptions& /*options*/) {
    CLI::App* picture = app.add_subcommand("picture", "Look into and convert picture files");
    // Exactly one of info and convert must be given; a bare `picture` is a usage error.
    picture->require_subcommand(1);

    CLI::App* info = picture->add_subcommand(
        "info",
        "Size, background, triangles, layers, XY-offset flags and the draw time of a "
        "new player for a binary picture");
    // CLI11 keeps a reference to the string and fills it while parsing, after this function has
    // returned. The callback's copy of the shared pointer keeps the string alive until then, so a
    // plain local would dangle here.
    auto file = std::make_shared<std::string>();
    info->add_option("FILE", *file, "Binary picture file")->required();
    info->callback([file] { PrintInfo(*file); });

    CLI::App* convert =
        picture->add_subcommand("convert", "Turn a picture text file into a binary picture");
    auto textFile = std::make_shared<std::string>();
    auto binaryFile = std::make_shared<std::string>();
    // Stays false unless the flag is given, in which case the parser is asked to derive the
    // offsets.
    auto xyOffsets = std::make_shared<bool>(false);
    convert->add_option("TEXT_FILE", *textFile, "Picture text file to read")->required();
    convert->add_option("BINARY_FILE", *binaryFile, "Binary picture to write (replaced)")
        ->required();
    convert->add_flag("--xy-offsets", *xyOffsets,
                      "Derive the XY-offset flags of triangles that share an edge with a lower "
                      "neighbour");
    convert->callback(
        [textFile, binaryFile, xyOffsets] { Convert(*textFile, *binaryFile, *xyOffsets); });
}

}  // namespace facet::app
