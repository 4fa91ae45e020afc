/*
 * Turns a faceted picture into its line-based text form and saves it. PictureText builds the whole
 * text in memory, with HtmlColour supplying the background and triangle colours, and
 * WritePictureText puts that string on disk.
 */
#include "art/picture_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace facet::art {

namespace {

// Clamping comes before scaling, so a channel outside 0..1 still fits two hex digits; 0.5 gives
// 127.5, which rounds to 128.
int Byte(double channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

}  // namespace

std::string HtmlColour(Rgba c) {
    char buf[16];
    // Opacity is judged after rounding: an alpha of 0.999 becomes 255 and takes the short form.
    if (Byte(c.a) >= 255) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b),
                      Byte(c.a));
    }
    return buf;
}

std::string PictureText(const FacetedPicture& picture) {
    std::string out = std::to_string(picture.width) + " " + std::to_string(picture.height) + " " +
                      HtmlColour(picture.background) + "\n";
    char buf[256];
    for (const PictureTriangle& t : picture.triangles) {
        // Four decimals keep a picture unit's ten-thousandth: far below anything visible.
        std::snprintf(buf, sizeof buf, " %d %d %.4f %.4f %.4f %.4f %.4f %.4f\n", t.layer, t.figure,
                      t.v[0].x, t.v[0].y, t.v[1].x, t.v[1].y, t.v[2].x, t.v[2].y);
        out += HtmlColour(t.colour);
        out += buf;
    }
    // The reader allows a final line break but no empty line after it.
    return out;
}

void WritePictureText(const FacetedPicture& picture, const std::filesystem::path& file) {
    // Binary mode keeps line ends as a bare "\n" on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string text = PictureText(picture);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed open leaves the stream in a failed state, so this check covers that case too.
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

}  // namespace facet::art
