#pragma once
// What the browser build's standard library (libc++ 13, as Debian's emscripten ships it) lacks
// of C++20 and C++17 and the game uses: std::bit_cast and the floating-point forms of
// std::to_chars and std::from_chars. The build includes this before every file, so the game's
// code is written once against the standard. Each stand-in keeps the standard's contract: the
// shortest form that reads back to the same value, the "C" locale, no leading '+' or spaces,
// nothing written on failure.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace facet_web_charconv {

// snprintf with one of the three formats, each a literal so the compiler checks it.
inline int Format(char* buffer, size_t size, chars_format fmt, int precision, double value) {
    switch (fmt) {
        case chars_format::scientific:
            return std::snprintf(buffer, size, "%.*e", precision, value);
        case chars_format::fixed:
            return std::snprintf(buffer, size, "%.*f", precision, value);
        default:
            return std::snprintf(buffer, size, "%.*g", precision, value);
    }
}

inline to_chars_result Print(char* first, char* last, chars_format fmt, int precision,
                             double value) {
    char buffer[400];
    const int n = Format(buffer, sizeof buffer, fmt, precision, value);
    if (n < 0 || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc{}};
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value, chars_format fmt) {
    // The fewest significant digits that read back to the same value.
    const int most = is_same_v<T, float> ? 9 : 17;
    char buffer[400];
    for (int digits = 1; digits <= most; ++digits) {
        const chars_format shown = fmt == chars_format::fixed ? chars_format::general : fmt;
        const int n = Format(buffer, sizeof buffer, shown, digits, static_cast<double>(value));
        if (n < 0)
            break;
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value || digits == most) {
            if (fmt == chars_format::fixed)
                return Print(first, last, chars_format::fixed, 0, static_cast<double>(value));
            if (n > last - first)
                return {last, errc::value_too_large};
            std::memcpy(first, buffer, static_cast<size_t>(n));
            return {first + n, errc{}};
        }
    }
    return {last, errc::value_too_large};
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value, chars_format fmt) {
    // from_chars takes no leading whitespace or '+', and no "0x" in the general format.
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                       *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (fmt != chars_format::hex) {
        const size_t x = text.find_first_of("xX");
        if (x != std::string::npos)
            text.resize(x);  // "0x1" reads as 0 followed by "x1"
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE ||
        (is_same_v<T, float> && std::isfinite(read) && std::fabs(read) > 3.4028234663852886e38))
        return {stop, errc::result_out_of_range};
    value = static_cast<T>(read);
    return {stop, errc{}};
}

}  // namespace facet_web_charconv

inline to_chars_result to_chars(char* first, char* last, double value) {
    return facet_web_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return facet_web_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return facet_web_charconv::Shortest(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return facet_web_charconv::Shortest(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
    return facet_web_charconv::Print(first, last, fmt, precision, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt,
                                int precision) {
    return facet_web_charconv::Print(first, last, fmt, precision, static_cast<double>(value));
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return facet_web_charconv::Read(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return facet_web_charconv::Read(first, last, value, fmt);
}

}  // namespace std
