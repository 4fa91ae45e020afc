#include "economy/money_text.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/number_format.h"

namespace facet::Utils {

namespace {

// Beyond three tenths of the largest double, amounts are shown as "infinity".
constexpr double kInfinityBound = 5.393079404586947e307;

// Amounts below `below` are shown in `unit`s with `pattern` and then `suffix`.
struct Band {
    double below;
    double unit;
    const char* pattern;
    const char* suffix;
};

// Each list is in rising order; its last band takes every amount above the others (it has no
// upper end of its own).
constexpr Band kShortBands[] = {
    {1e4, 1e3, "#.#", "K"}, {1e6, 1e3, "#", "K"},    {1e8, 1e6, "#.#", "M"},
    {1e9, 1e6, "#", "M"},   {1e12, 1e9, "#.#", "B"}, {1e15, 1e12, "#.#", "MB"},
    {0, 1e15, "#.#", "GB"},
};
constexpr Band kCounterBands[] = {
    {1e6, 1e3, "#.#", "K"},
    {1e9, 1e6, "#.##", "M"},
    {1e12, 1e9, "#.##", "B"},
    {0, 1e12, "#.##", "MB"},
};

// The largest unit takes every amount above it, so its count could run to three hundred digits
// for a damaged or absurd save. From a million units on, the amount is written as a mantissa in
// the band's pattern and a power of ten ("1.2e21"), which stays short enough for any plate.
constexpr double kMostUnitsWritten = 1e6;

std::string InPowersOfTen(double value, const char* pattern) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    double mantissa = value / std::pow(10.0, exponent);
    // Rounding may carry the mantissa to ten (9.96 in "#.#"): write it as the next power.
    if (engine::NumberFormat::FormatCustom(mantissa, pattern) == "10") {
        mantissa /= 10.0;
        ++exponent;
    }
    return engine::NumberFormat::FormatCustom(mantissa, pattern) + "e" + std::to_string(exponent);
}

std::string InBand(double value, const Band& band) {
    const double units = value / band.unit;
    if (units >= kMostUnitsWritten)
        return InPowersOfTen(value, band.pattern);
    return engine::NumberFormat::FormatCustom(units, band.pattern) + band.suffix;
}

std::string Format(double value, std::span<const Band> bands) {
    // Not a number or an infinity only comes from a damaged file: show it as no money.
    if (!std::isfinite(value))
        return "0";
    if (value < 0)
        return "";
    if (value > kInfinityBound)
        return "infinity";
    if (value < 1000)
        return std::to_string(static_cast<int32_t>(value));
    for (const Band& band : bands.first(bands.size() - 1)) {
        if (value < band.below)
            return InBand(value, band);
    }
    return InBand(value, bands.back());
}

}  // namespace

std::string getMoneyStringShort(double value) {
    return Format(value, kShortBands);
}

std::string getMoneyString(double value) {
    return Format(value, kCounterBands);
}

}  // namespace facet::Utils
