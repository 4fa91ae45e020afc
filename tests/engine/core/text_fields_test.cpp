/*
 * Checks the splitting of text into lines and of a line into fields, each against a table of input
 * and expected pieces. The two treat empty input differently: empty text has no lines, but an
 * empty line has one empty field.
 */
#include "engine/core/text_fields.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace facet::engine {
namespace {

using Fields = std::vector<std::string_view>;

// A "\r\n" pair is one break, so "a\r\n\r\nb" has a single empty line in the middle.
TEST(TextFields, LinesEndAtAnyLineBreakAndAFinalBreakAddsNoLine) {
    struct Case {
        std::string_view text;
        Fields expected;
    };
    const Case cases[] = {
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // a line feed then a return: two breaks
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.expected) << c.text;
}

TEST(TextFields, SplitsAtEverySingleSeparator) {
    struct Case {
        std::string_view line;
        Fields expected;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},  // two in a row: an empty field
                                   // between
        {",a,", {"", "a", ""}},
        {"abc", {"abc"}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFields(c.line, ','), c.expected) << c.line;
}

}  // namespace
}  // namespace facet::engine
