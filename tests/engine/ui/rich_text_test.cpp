/*
 * Feeds tagged strings to ParseStyledText and checks the characters that come out: which
 * codepoints remain, and the size, colour and boldness they carry. Each call passes a base size
 * and colour, used where no tag applies, and a flag that turns tag parsing on or off. Text that is
 * not a valid tag, or not valid UTF-8, must still yield characters rather than vanish.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>

namespace facet::engine {
namespace {

std::u32string Codepoints(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars)
        s.push_back(c.codepoint);
    return s;
}

TEST(RichText, SizeRunsApplyToTheirCharactersOnly) {
    std::vector<StyledChar> out;
    ParseStyledText("<size=35>x</size>12", 50.0f, Color::White(), true, out);
    ASSERT_EQ(Codepoints(out), U"x12");
    EXPECT_FLOAT_EQ(out[0].size, 35.0f);
    EXPECT_FLOAT_EQ(out[1].size, 50.0f);
    EXPECT_FLOAT_EQ(out[2].size, 50.0f);
}

TEST(RichText, NestedColourAndBold) {
    std::vector<StyledChar> out;
    // The bold run lies inside the colour run, so b is only red while c is bold as well. Closing
    // the colour brings d back to the base white.
    ParseStyledText("a<color=#FF0000>b<b>c</b></color>d", 10.0f, Color::White(), true, out);
    ASSERT_EQ(Codepoints(out), U"abcd");
    EXPECT_EQ(out[0].color, Color::White());
    EXPECT_EQ(out[1].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(out[1].bold);
    EXPECT_TRUE(out[2].bold);
    EXPECT_EQ(out[3].color, Color::White());
}

TEST(RichText, UnknownOrMalformedTagsStayLiteral) {
    struct Case {
        const char* text;
        const char32_t* shown;
    };
    const Case cases[] = {
        {"<u>x</u>", U"<u>x</u>"},       {"1 < 2", U"1 < 2"},
        {"<size=abc>x", U"<size=abc>x"}, {"<size=0>x", U"<size=0>x"},
        {"x</size>", U"x</size>"},       {"<color=nothing>y", U"<color=nothing>y"},
        {"<size=12", U"<size=12"},
    };
    for (const Case& c : cases) {
        std::vector<StyledChar> out;
        ParseStyledText(c.text, 10.0f, Color::White(), true, out);
        EXPECT_EQ(Codepoints(out), std::u32string(c.shown)) << c.text;
    }
}

TEST(RichText, PlainModeShowsTagsAsWritten) {
    std::vector<StyledChar> out;
    ParseStyledText("<b>x</b>", 10.0f, Color::White(), false, out);
    EXPECT_EQ(Codepoints(out), U"<b>x</b>");
}

TEST(RichText, DecodesChineseAndReplacesBrokenBytes) {
    std::vector<StyledChar> out;
    ParseStyledText("金币:\n1", 10.0f, Color::White(), true, out);
    EXPECT_EQ(Codepoints(out), U"金币:\n1");
    out.clear();
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // E9 lacks its continuation bytes and gives one U+FFFD, while the cut-off F0 9F gives two.
    ParseStyledText(std::string("a\xE9") + "b\xF0\x9F", 10.0f, Color::White(), true, out);
    EXPECT_EQ(Codepoints(out), U"a\uFFFDb\uFFFD\uFFFD");
    out.clear();
    ParseStyledText("\xC0\xAF", 10.0f, Color::White(), true, out);  // overlong '/'
    EXPECT_EQ(Codepoints(out), U"\uFFFD");
}

}  // namespace
}  // namespace facet::engine
