/*
 * Strips at most one unit suffix, then requires the rest to parse completely as a non-negative
 * number.
 */
#include "app/autoplay/shown_money.h"

#include <charconv>
#include <utility>

namespace facet::app {

std::optional<double> ReadShownMoney(std::string_view text) {
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"GB", 1e15}, {"MB", 1e12}, {"B", 1e9}, {"M", 1e6}, {"K", 1e3}};
    double unit = 1.0;
    // Two-letter units come first, since "4.1MB" also ends in "B" and would be left as "4.1M",
    // which does not parse.
    for (const auto& [suffix, value] : kUnits) {
        if (text.size() > suffix.size() && text.ends_with(suffix)) {
            text.remove_suffix(suffix.size());
            unit = value;
            break;
        }
    }
    if (text.empty())
        return std::nullopt;
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < 0.0)
        return std::nullopt;
    return number * unit;
}

}  // namespace facet::app
