/*
 * Turns a text such as "1280x720" into two sides, and writes the caller's variables only once both
 * halves have passed.
 */
#include <charconv>

#include "app/app_options.h"

namespace facet::app {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

bool ParseSide(std::string_view text, int& side) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "800x600x2" splits at the first x, and the height
    // "600x2" fails.
    if (ec != std::errc{} || end != text.data() + text.size() || value < kMinSide ||
        value > kMaxSide)
        return false;
    side = value;
    return true;
}

}  // namespace

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace facet::app
