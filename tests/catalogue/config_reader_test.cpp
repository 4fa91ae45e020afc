/*
 * Checks how ConfigReader turns comma-separated text into typed values, and the exact ConfigError
 * texts it gives on faults. The reader takes a file name for its messages, the text, the number of
 * free lines before the header, and the column whose empty value ends the items. Its constructor
 * finds the header; each Next() then moves to one item line, which Text, Int and Percent read by
 * column name.
 */
#include "catalogue/config_reader.h"

#include <gtest/gtest.h>

#include "catalogue/config_error.h"

namespace facet {
namespace {

// The message of the ConfigError that `f` throws.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        // Only ConfigError is caught, so an exception of another type leaves the test body and
        // fails the test.
        f();
    } catch (const ConfigError& e) {
        return e.what();
    }
    // Matches no expected message and contains no file name, so both the comparisons and the
    // search in PercentFaults fail when nothing was thrown.
    return "(no error)";
}

// Values carry over column by column: after 1,2 the line "second,3" replaces only a, giving 3,2,
// and "third" leaves both as they were.
TEST(ConfigReader, ShortLinesKeepThePreviousValues) {
    ConfigReader reader("test.config", "name,a,b\nfirst,1,2\nsecond,3\nthird\n", 0, "name");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Int("b"), 2);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Text("name"), "second");
    EXPECT_EQ(reader.Int("a"), 3);
    EXPECT_EQ(reader.Int("b"), 2);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Int("a"), 3);
    EXPECT_FALSE(reader.Next());
}

TEST(ConfigReader, AnEmptyNameEndsTheItems) {
    // The line ",2" stops the reading for good here, so "y,3" after it is not reached.
    ConfigReader reader("test.config", "name,a\nx,1\n,2\ny,3\n", 0, "name");
    EXPECT_TRUE(reader.Next());
    EXPECT_FALSE(reader.Next());
}

TEST(ConfigReader, AByteOrderMarkBeforeTheHeaderIsNotPartOfTheFirstColumn) {
    ConfigReader reader("chapters.config", "\xEF\xBB\xBFname,a\nx,1\n", 0, "name");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Text("name"), "x");
    // With a free line the mark stands before that line, not the header. The literal is split
    // because a hex escape takes in every hex digit that follows: the f of "free" would otherwise
    // become part of \xBF.
    ConfigReader skipped("pens.config",
                         "\xEF\xBB\xBF"
                         "free line\nname,a\ny,2\n",
                         1, "name");
    ASSERT_TRUE(skipped.Next());
    EXPECT_EQ(skipped.Int("a"), 2);
}

TEST(ConfigReader, AcceptsEveryLineBreak) {
    // One text mixes CR LF, a lone CR and a lone LF, and its last line has no break at all.
    // Counting CR LF as two breaks would make the header an empty line.
    ConfigReader reader("t", "skip\r\nname,a\rx,1\r\ny,2\nz,3", 1, "name");
    std::string names;
    while (reader.Next())
        names += reader.Text("name");
    EXPECT_EQ(names, "xyz");
}

TEST(ConfigReader, FieldsAreNotTrimmedButNumbersMayHaveBlanks) {
    ConfigReader reader("t", "name,a,p\n x , 7 , 20 % \n", 0, "name");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Text("name"), " x ");
    EXPECT_EQ(reader.Int("a"), 7);
    EXPECT_EQ(reader.Percent("p"), 20.0f);
}

TEST(ConfigReader, PercentSignsAreOptional) {
    ConfigReader reader("t", "name,p\nx,20%\ny,20\nz,%12.5%\n", 0, "name");
    for (const float expected : {20.0f, 20.0f, 12.5f}) {
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Percent("p"), expected);
    }
}

TEST(ConfigReader, SignedIntegersAreRead) {
    ConfigReader reader("t", "name,a,b\nx,-4,+5\n", 0, "name");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Int("a"), -4);
    EXPECT_EQ(reader.Int("b"), 5);
}

TEST(ConfigReader, FaultsNameTheFileLineAndColumn) {
    const struct {
        const char* text;
        const char* column;
        const char* message;
    } cases[] = {
        {"name,a\nx,1\ny,ten\n", "a",
         "test.config, line 3, column \"a\": \"ten\" is not a whole number"},
        {"name,a\nx,1.5\n", "a",
         "test.config, line 2, column \"a\": \"1.5\" is not a whole number"},
        {"name,a\nx,99999999999\n", "a",
         "test.config, line 2, column \"a\": \"99999999999\" is not a whole number"},
        {"name,a\nx,\n", "a", "test.config, line 2, column \"a\": \"\" is not a whole number"},
        {"name,a\nx\n", "a", "test.config, line 2, column \"a\": \"\" is not a whole number"},
        {"name,a\nx,1,2\n", "a",
         "test.config, line 2, column 3: the line has 3 fields but the header names only 2"},
        {"name,a\nx,1\n", "b", "test.config: the header has no column \"b\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] {
                      ConfigReader reader("test.config", c.text, 0, "name");
                      // Reading every line lets the good line before a bad one pass, so the
                      // reported line number is tested too.
                      while (reader.Next())
                          reader.Int(c.column);
                  }),
                  c.message)
            << c.text;
    }
}

TEST(ConfigReader, PercentFaults) {
    // Only the place of the fault is compared, not its wording. The list includes "inf" and "nan",
    // which the standard float parsers would accept, and "1e5x", a number with text after it.
    for (const char* bad : {"abc", "", "%", "inf", "nan", "1e5x", "--3"}) {
        EXPECT_NE(ErrorOf([&] {
                      ConfigReader reader("p.config", std::string("name,p\nx,") + bad, 0, "name");
                      reader.Next();
                      reader.Percent("p");
                  }).find("p.config, line 2, column \"p\""),
                  std::string::npos)
            << bad;
    }
}

TEST(ConfigReader, MissingHeaderOrNameColumnIsAFault) {
    EXPECT_EQ(ErrorOf([] { ConfigReader("c", "only one line", 1, "name"); }),
              "c, line 2: the header line of column names is missing");
    EXPECT_EQ(ErrorOf([] { ConfigReader("c", "", 0, "name"); }),
              "c, line 1: the header line of column names is missing");
    EXPECT_EQ(ErrorOf([] { ConfigReader("c", "title,a\n", 0, "name"); }),
              "c: the header has no column \"name\"");
}

TEST(ConfigReader, AMissingPackagedFileIsAFaultNamingIt) {
    EXPECT_EQ(ErrorOf([] { ConfigReader::LoadPackaged("Configs/no_such_config"); }),
              "Configs/no_such_config: the file is missing from the game's resources");
}

TEST(ConfigReader, NamesMatchRegardlessOfAsciiCase) {
    EXPECT_TRUE(ConfigReader::SameName("Deer_Small2", "deer_small2"));
    EXPECT_FALSE(ConfigReader::SameName("deer", "deer2"));
    EXPECT_FALSE(ConfigReader::SameName("deer", "dear"));
}

}  // namespace
}  // namespace facet
