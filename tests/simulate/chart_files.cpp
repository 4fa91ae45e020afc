/*
 * Reads the pixel size of a chart, from the root attributes of an SVG or by decoding a PNG. Both
 * readers return an empty optional on failure and put the reason in why, which they leave
 * untouched on success.
 */
#include "simulate/chart_files.h"

#include <png.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace facet::test {

namespace {

std::optional<int> Pixels(const char* attribute) {
    if (attribute == nullptr)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(attribute, &end);
    // Accepts "640" and "640px" but not "100%", "12em" or an empty text. Fractions are cut off
    // later: 640.5 becomes 640.
    if (end == attribute || (*end != '\0' && std::string(end) != "px"))
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<ImageSize> SvgSize(const std::filesystem::path& file, std::string& why) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        why = doc.ErrorStr();
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == nullptr || std::string(root->Name()) != "svg") {
        why = "the root element is not <svg>";
        return std::nullopt;
    }
    const auto w = Pixels(root->Attribute("width"));
    const auto h = Pixels(root->Attribute("height"));
    if (!w || !h) {
        why = "width or height is not in pixels";
        return std::nullopt;
    }
    return ImageSize{*w, *h};
}

std::optional<ImageSize> PngSize(const std::filesystem::path& file, std::string& why) {
    // The owner closes the file on each way out, including the error path.
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        why = "cannot open the file";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ImageSize size;
    // Declared before setjmp, because a jump back from libpng runs no destructors.
    std::vector<png_byte> row;
    // libpng reports errors by jumping back here, so the structs are freed at this point too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        why = "libpng could not decode it";
        return std::nullopt;
    }
    png_init_io(png, in.get());
    png_read_info(png, info);
    size.width = static_cast<int>(png_get_image_width(png, info));
    size.height = static_cast<int>(png_get_image_height(png, info));
    row.resize(png_get_rowbytes(png, info));
    // The header alone would give the size; reading every row also makes damaged or cut-off pixel
    // data fail.
    for (int y = 0; y < size.height; ++y)
        png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return size;
}

}  // namespace facet::test
