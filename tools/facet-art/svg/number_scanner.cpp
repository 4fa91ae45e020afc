/*
 * Reads numbers and one-digit flags from text in turn, keeping a position that each call first
 * moves past white space and commas. A failed read returns nothing and leaves the position at the
 * text it could not read, so a caller can tell bad input from the end.
 */
#include "svg/number_scanner.h"

#include <cctype>
#include <charconv>

namespace facet::art {

void NumberScanner::SkipSeparators() {
    while (pos_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ',')) {
        ++pos_;
    }
}

bool NumberScanner::AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
}

char NumberScanner::Peek() {
    SkipSeparators();
    // Looks without consuming; the null character stands for the end.
    return pos_ < text_.size() ? text_[pos_] : '\0';
}

std::optional<double> NumberScanner::Number() {
    SkipSeparators();
    // Find the extent by hand: from_chars would take "1.5.5" as far as it likes but refuses a
    // leading '+', and SVG numbers end at a second point or a sign after the mantissa.
    size_t end = pos_;
    if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) {
        ++end;
    }
    bool digits = false;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
        ++end;
        digits = true;
    }
    if (end < text_.size() && text_[end] == '.') {
        ++end;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
            ++end;
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "-" and "." do not.
    if (!digits) {
        return std::nullopt;
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < text_.size() && (text_[exp] == '+' || text_[exp] == '-')) {
            ++exp;
        }
        // An exponent counts only if a digit follows, so "2em" reads as 2 and leaves "em".
        if (exp < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exp]))) {
            while (exp < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exp]))) {
                ++exp;
            }
            end = exp;
        }
    }
    size_t start = pos_;
    if (text_[start] == '+') {
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(text_.data() + start, text_.data() + end, value);
    // A value out of double's range ends here too, with the position not moved past it.
    if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    pos_ = end;
    return value;
}

std::optional<bool> NumberScanner::Flag() {
    SkipSeparators();
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1')) {
        // Takes exactly one character, since flags may be packed together: "1150" gives two set
        // flags and leaves 50 for Number.
        return text_[pos_++] == '1';
    }
    return std::nullopt;
}

}  // namespace facet::art
