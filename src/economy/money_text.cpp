#include "economy/money_text.h"

#include <cstdint>

#include "engine/core/number_format.h"

namespace facet::Utils {

namespace {

// Beyond three tenths of the largest double, amounts are shown as "infinity".
constexpr double kInfinityBound = 5.393079404586947e307;

std::string WithUnit(double value, double unit, const char* pattern, const char* suffix) {
    return engine::NumberFormat::FormatCustom(value / unit, pattern) + suffix;
}

std::string Whole(double value) {
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

std::string getMoneyStringShort(double value) {
    if (value < 0)
        return "";
    if (value > kInfinityBound)
        return "infinity";
    if (value < 1000)
        return Whole(value);
    if (value < 10000)
        return WithUnit(value, 1000, "#.#", "K");
    if (value < 1000000)
        return WithUnit(value, 1000, "#", "K");
    if (value < 1e8)
        return WithUnit(value, 1000000, "#.#", "M");
    if (value < 1e9)
        return WithUnit(value, 1000000, "#", "M");
    if (value < 1e12)
        return WithUnit(value, 1e9, "#.#", "B");
    if (value < 1e15)
        return WithUnit(value, 1e12, "#.#", "MB");
    return WithUnit(value, 1e15, "#.#", "GB");
}

std::string getMoneyString(double value) {
    if (value < 0)
        return "";
    if (value > kInfinityBound)
        return "infinity";
    if (value < 1000)
        return Whole(value);
    if (value < 1000000)
        return WithUnit(value, 1000, "#.#", "K");
    if (value < 1e9)
        return WithUnit(value, 1000000, "#.##", "M");
    if (value < 1e12)
        return WithUnit(value, 1e9, "#.##", "B");
    return WithUnit(value, 1e12, "#.##", "MB");
}

}  // namespace facet::Utils
