/*
 * Turns numbers into text without consulting the locale. FormatCustom splits the pattern into a
 * prefix, digit rules and a suffix, has the magnitude rounded to a string of decimal digits, then
 * builds the whole and fraction parts from that string and puts the sign back at the end. Rounding
 * works on decimal characters rather than on the double, so binary error does not decide a tie.
 * FormatGeneral and FormatPadded stand alone and use no pattern.
 */
#include "engine/core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace facet::engine {

namespace {

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// The parts of a custom pattern that matter for the digits.
struct Pattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = false;
};

// Everything from the first to the last of the characters 0 # . , is the digit body; the text on
// either side becomes prefix and suffix.
Pattern ParsePattern(std::string_view text) {
    Pattern p;
    const auto first = text.find_first_of("0#.,");
    if (first == std::string_view::npos) {
        p.prefix = std::string(text);
        return p;
    }
    const auto last = text.find_last_of("0#.,");
    p.prefix = std::string(text.substr(0, first));
    p.suffix = std::string(text.substr(last + 1));
    const std::string_view body = text.substr(first, last - first + 1);

    const auto point = body.find('.');
    // Without a point, `point` is npos and substr takes the whole body.
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    bool zeroSeen = false;
    bool placeholderSeen = false;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        if (c == '0')
            zeroSeen = true;
        if (IsPlaceholder(c)) {
            placeholderSeen = true;
            // From the first '0' on, every placeholder demands a digit, '#' included: "#00" and
            // "0#" both need two.
            if (zeroSeen)
                ++p.minIntegerDigits;
        } else if (c == ',' && placeholderSeen &&
                   whole.find_first_of("0#", i + 1) != std::string_view::npos) {
            p.grouping = true;
        }
    }
    int index = 0;
    for (const char c : fraction) {
        if (!IsPlaceholder(c))
            continue;
        ++index;
        // The last '0' sets the minimum, so ".0#" needs one digit and ".#0" needs two.
        if (c == '0')
            p.minFractionDigits = index;
    }
    p.maxFractionDigits = index;
    return p;
}

// `value` (finite, not negative) as decimal digits with the position of the decimal point:
// value = 0.digits × 10^point. Taken to 15 significant digits first, then rounded half away
// from zero to `fractionDigits` places.
struct Digits {
    std::string digits;
    int point = 0;
};

// Rounding 1.55 to one place: the digits are 155 followed by zeros with point 1, so keep is 2; the
// third digit is 5, and "15" becomes "16", that is 1.6.
Digits RoundedDigits(double value, int fractionDigits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    Digits d;
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            d.digits.push_back(c);
    }
    // The text reads d.ddd × 10^e, while Digits holds 0.dddd × 10^point, hence the 1 added.
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;

    const int keep = d.point + fractionDigits;
    // The value is under a tenth of the last place kept, so it cannot round up: 0.004 to one place
    // has point -2 and keep -1. With keep 0 it still can: 0.06 goes on and becomes 0.1.
    if (keep < 0) {
        d.digits.clear();
        return d;
    }
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            char& c = d.digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        // The carry ran through every kept digit: 9.96 to one place goes from "99" to "00", then
        // "100" with point 2, that is 10.0.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    return d;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: in 1234567,
        // before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string NumberFormat::FormatCustom(double value, std::string_view patternText) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    const Pattern p = ParsePattern(patternText);
    const Digits d = RoundedDigits(std::fabs(value), p.maxFractionDigits);

    // Whole part: the digits before the point, without leading zeros.
    std::string whole;
    for (int i = 0; i < d.point; ++i) {
        // Large values have more whole digits than the 15 kept; the rest are written as zeros.
        const char c =
            i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        if (whole.empty() && c == '0')
            continue;
        whole.push_back(c);
    }
    std::string fraction;
    for (int i = d.point; i < d.point + p.maxFractionDigits; ++i) {
        // A negative index stands for a zero between the point and the first digit: 0.05 has point
        // -1, so two places read "05".
        const bool inDigits = i >= 0 && i < static_cast<int>(d.digits.size());
        fraction.push_back(inDigits ? d.digits[static_cast<std::size_t>(i)] : '0');
    }
    while (static_cast<int>(fraction.size()) > p.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    // Decided before zero padding and after rounding, so -0.04 with "0.0" is written "0.0",
    // without a minus.
    const bool nonZero = !whole.empty() || fraction.find_first_not_of('0') != std::string::npos;
    while (static_cast<int>(whole.size()) < p.minIntegerDigits)
        whole.insert(whole.begin(), '0');
    // Grouping follows the padding, so the added zeros are grouped too: 7 with "0,000" gives
    // "0,007".
    if (p.grouping)
        whole = GroupThousands(whole);

    std::string out = p.prefix;
    if (value < 0 && nonZero)
        out.push_back('-');
    out += whole;
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    out += p.suffix;
    return out;
}

std::string NumberFormat::FormatGeneral(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0.0f)
        return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 7);
    std::string out(buffer, result.ptr);
    for (char& c : out) {
        if (c == 'e')
            c = 'E';
    }
    return out;
}

std::string NumberFormat::FormatPadded(long long value, int minDigits) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
    // not fit the signed type.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    // The sign is not counted in minDigits: -5 with 2 gives "-05".
    return value < 0 ? "-" + digits : digits;
}

}  // namespace facet::engine
