/*
 * Parses the text of language files given as string literals and checks the resulting table or the
 * error. A good line is a key, a tab and a text; the result carries a table on success, and on a
 * fault no table but a message with file name and line number.
 */
#include "engine/l10n/localization_table.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

TEST(LocalizationTable, ReadsEntriesEscapesCommentsAndBlankLines) {
    // The input mixes a UTF-8 byte order mark, CRLF and LF endings, and a last line without a
    // newline. The mark has to go first, or the opening line would not begin with # and would not
    // count as a comment.
    const auto result = ParseLocalizationTable(
        "\xEF\xBB\xBF# texts of the shop\r\n"
        "SELL\tSell\r\n"
        "\n"
        "   \t \n"
        "MESSAGE\tline one\\nline two\\tand a tab \\\\ done\n"
        "PRICE\tSell for {price}\n"
        "ZH\t出售",
        "en.txt");
    ASSERT_TRUE(result.table) << result.error;
    const auto& table = *result.table;
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(*table.Find("SELL"), "Sell");
    EXPECT_EQ(*table.Find("MESSAGE"), "line one\nline two\tand a tab \\ done");
    EXPECT_EQ(*table.Find("PRICE"), "Sell for {price}");
    EXPECT_EQ(*table.Find("ZH"), "出售");
    EXPECT_EQ(table.Find("MISSING"), nullptr);
}

TEST(LocalizationTable, KeepsTabsAfterTheFirstInTheText) {
    const auto result = ParseLocalizationTable("KEY\ta\tb\n", "en.txt");
    ASSERT_TRUE(result.table) << result.error;
    EXPECT_EQ(*result.table->Find("KEY"), "a\tb");
}

struct MalformedCase {
    const char* name;
    const char* content;
    const char* expected;  // fragment of the error
};

// GoogleTest finds this overload by its name and prints the short case name in place of the
// struct's contents.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedLocalization : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLocalization, NamesTheFileTheLineAndTheFault) {
    const auto result = ParseLocalizationTable(GetParam().content, "zh.txt");
    EXPECT_FALSE(result.table);
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedLocalization,
    testing::Values(
        MalformedCase{"NoTab", "OK\tfine\nBROKEN no tab\n", "zh.txt:2: no TAB"},
        MalformedCase{"NoKey", "\ttext\n", "zh.txt:1: the line has no key"},
        MalformedCase{"SpaceInKey", "# c\nBAD KEY\ttext\n", "zh.txt:2: the key \"BAD KEY\""},
        MalformedCase{"EmptyText", "KEY\t\n", "zh.txt:1: the key KEY has no text"},
        MalformedCase{"Duplicate", "A\tone\n\nB\ttwo\nA\tthree\n",
                      "zh.txt:4: the key A is given twice (first on line 1)"},
        MalformedCase{"UnknownEscape", "A\tbad \\q escape\n", "zh.txt:1: unknown escape \\q"},
        MalformedCase{"TrailingBackslash", "A\tends with \\\n", "zh.txt:1: a backslash ends"},
        MalformedCase{"BrokenUtf8", "A\tok\nB\t\xE5\x87\n",
                      "zh.txt:2: the line is not valid UTF-8"},
        MalformedCase{"OverlongUtf8", "A\t\xC0\xAF\n", "zh.txt:1: the line is not valid UTF-8"}),
    [](const testing::TestParamInfo<MalformedCase>& p) { return p.param.name; });

}  // namespace
}  // namespace facet::engine
