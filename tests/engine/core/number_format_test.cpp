/*
 * Checks how numbers become text, mostly through tables of a value, a pattern and the exact string
 * expected. Custom patterns, general formatting of floats and zero-padded integers are covered in
 * turn. One test switches the process to a locale with a decimal comma and expects the same text
 * as before.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace facet::engine {
namespace {

struct CustomCase {
    double value;
    const char* pattern;
    const char* expected;
};

class CustomFormat : public testing::TestWithParam<CustomCase> {};

TEST_P(CustomFormat, WritesTheExpectedText) {
    const auto& c = GetParam();
    EXPECT_EQ(NumberFormat::FormatCustom(c.value, c.pattern), c.expected)
        << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomFormat,
    testing::Values(
        // "#": whole numbers, half away from zero, no digit for zero.
        CustomCase{15.5, "#", "16"}, CustomCase{14.5, "#", "15"}, CustomCase{999.999, "#", "1000"},
        CustomCase{0.0, "#", ""}, CustomCase{0.4, "#", ""}, CustomCase{-2.5, "#", "-3"},
        CustomCase{-0.4, "#", ""},
        // "#.#" and "#.##": fraction zeros and a bare separator are dropped.
        CustomCase{1.55, "#.#", "1.6"}, CustomCase{1.45, "#.#", "1.5"}, CustomCase{2.0, "#.#", "2"},
        CustomCase{1.96, "#.#", "2"}, CustomCase{9.99, "#.#", "10"}, CustomCase{0.5, "#.#", ".5"},
        CustomCase{1.234567, "#.##", "1.23"}, CustomCase{1.005, "#.##", "1.01"},
        CustomCase{2.5, "#.##", "2.5"}, CustomCase{50.0, "#.##", "50"},
        CustomCase{1e20, "#.#", "100000000000000000000"},
        // "##,#": thousands grouped with ",".
        CustomCase{0.0, "##,#", ""}, CustomCase{7.0, "##,#", "7"},
        CustomCase{1234.0, "##,#", "1,234"}, CustomCase{999.6, "##,#", "1,000"},
        CustomCase{1234567.4, "##,#", "1,234,567"}, CustomCase{-1234.0, "##,#", "-1,234"},
        // "00": at least two digits.
        CustomCase{0.0, "00", "00"}, CustomCase{5.0, "00", "05"}, CustomCase{59.0, "00", "59"},
        CustomCase{125.0, "00", "125"},
        // Literal text around the digits stays.
        CustomCase{3.0, "x#K", "x3K"}, CustomCase{0.25, "0.00", "0.25"},
        CustomCase{0.0, "0.0", "0.0"}));

struct GeneralCase {
    float value;
    const char* expected;
};

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, WritesAtMostSevenSignificantDigits) {
    EXPECT_EQ(NumberFormat::FormatGeneral(GetParam().value), GetParam().expected);
}

// 1234567 still fits in seven digits, while 12345678 has eight and turns into an exponent with a
// rounded mantissa. On the small side 0.0001 stays plain and 0.00001 switches. Negative zero loses
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(GeneralCase{0.6f, "0.6"}, GeneralCase{15.0f, "15"}, GeneralCase{1.1f, "1.1"},
                    GeneralCase{3.0f, "3"}, GeneralCase{0.0f, "0"}, GeneralCase{-0.0f, "0"},
                    GeneralCase{-2.5f, "-2.5"}, GeneralCase{1234567.0f, "1234567"},
                    GeneralCase{12345678.0f, "1.234568E+07"}, GeneralCase{0.0001f, "0.0001"},
                    GeneralCase{0.00001f, "1E-05"}, GeneralCase{1.0f / 3.0f, "0.3333333"}));

TEST(GeneralFormat, NonFiniteValuesHaveNames) {
    EXPECT_EQ(NumberFormat::FormatGeneral(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(NumberFormat::FormatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(NumberFormat, IgnoresTheSystemLocale) {
    // A locale with a decimal comma must not leak into the game's texts.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(NumberFormat::FormatCustom(1.55, "#.#"), "1.6");
    EXPECT_EQ(NumberFormat::FormatGeneral(0.6f), "0.6");
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// The width counts digits without the sign, and longer numbers are not cut.
TEST(NumberFormat, PadsIntegers) {
    EXPECT_EQ(NumberFormat::FormatPadded(0, 2), "00");
    EXPECT_EQ(NumberFormat::FormatPadded(7, 2), "07");
    EXPECT_EQ(NumberFormat::FormatPadded(123, 2), "123");
    EXPECT_EQ(NumberFormat::FormatPadded(-7, 2), "-07");
}

}  // namespace
}  // namespace facet::engine
