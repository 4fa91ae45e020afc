#pragma once
// The number texts the game writes: custom patterns ("#", "#.#", "#.##", "##,#", "00") and the
// general form of a 32-bit float. The texts are the same on every machine: "." separates the
// fraction and "," groups thousands whatever the system locale says.

#include <string>
#include <string_view>

namespace facet::engine {

class NumberFormat {
  public:
    // Formats `value` with a custom pattern made of digit placeholders and separators:
    //   '0'  a digit that is always written (leading or trailing zeros included),
    //   '#'  a digit that is written only when significant,
    //   '.'  the fraction separator (the first one counts),
    //   ','  between integer placeholders: group the whole part by thousands.
    // Any other character is copied as it stands. The value is rounded half away from zero to
    // the number of fraction placeholders, after being taken to 15 significant digits (so
    // 1.55 rounds to 1.6 as a person reading it expects, not down as its binary value would).
    // Unwanted fraction zeros and a separator without digits after it are dropped; a "#" whole
    // part of zero writes no digit ("#" of 0 is the empty text, "#.#" of 0.5 is ".5").
    static std::string FormatCustom(double value, std::string_view pattern);

    // The general form of a 32-bit float: at most 7 significant digits, no trailing zeros,
    // scientific notation ("1.234568E+08") only for exponents from 7 up or below -4.
    // 0.6f gives "0.6", 15.0f gives "15".
    static std::string FormatGeneral(float value);

    // An integer in decimal with at least `minDigits` digits ("{0:00}" is minDigits 2).
    static std::string FormatPadded(long long value, int minDigits);
};

}  // namespace facet::engine
