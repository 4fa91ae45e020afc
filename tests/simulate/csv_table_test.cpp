// The simulation's tables: what is written reads back the same, quoting included, a broken
// table is refused with where it breaks, and a play's table keeps every figure of a sale.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/simulate/csv_table.h"
#include "app/simulate/run_csv.h"

namespace facet::app {
namespace {

TEST(CsvTable, FieldsReadBackTheSameWhateverTheyHold) {
    // The fields cover what could be mistaken for the table's own marks: a comma, quotes, a bare
    // line feed, a carriage return with line feed, and an empty field.
    CsvTable table({"name", "note"});
    table.Add({"plain", "a, b"});
    table.Add({"quote \"x\"", "two\nlines"});
    table.Add({"", "crlf\r\nkept"});
    const CsvTable back = CsvTable::Parse(table.Text());
    EXPECT_EQ(back.header(), table.header());
    EXPECT_EQ(back.rows(), table.rows());
    // The first 22 characters are the 10 of the header with its line end and the 12 of the first
    // row. They show that a field is quoted only when it needs it: plain stays bare, "a, b" does
    // not.
    EXPECT_EQ(table.Text().substr(0, 22), "name,note\nplain,\"a, b\"");
}

TEST(CsvTable, BrokenTablesAreRefusedWithWhereTheyBreak) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "no header"},
        {"a,b\n1,2,3\n", "row 1 has 3 fields but the header has 2"},
        {"a,b\n1,2\n\"open,3\n", "line 3: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)CsvTable::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    const CsvTable table({"a"});
    EXPECT_THROW((void)table.Column("b"), std::runtime_error);
}

TEST(RunCsv, ASaleReadsBackWithEveryFigure) {
    SoldPicture p;
    p.level = 4;
    p.name = "bull";
    p.chapter = 1;
    p.triangles = 48;
    p.drawingSeconds = 21.75f;
    p.chapterMaxSeconds = 40;
    p.area = 162.59832763671875;
    p.plainPrice = 7804.7197265625;
    p.price = 23440.1171875;
    p.moneyBefore = 33856.73692654073;
    // This is moneyBefore plus price: 33856.73692654073 + 23440.1171875.
    p.moneyAfter = 57296.85411404073;
    // Six different levels, 1 to 6, so that two tracks swapped between writing and reading would
    // show.
    for (int i = 0; i < 6; ++i)
        p.upgradeLevels[i] = i + 1;
    p.pen = "basic";
    p.pigment = "kingdom_gold";
    p.pigmentPercent = 50.2;
    p.rewardsTaken = 2;
    p.waitingSeconds = 5.75;
    p.playSeconds = 120.625;
    // The sale is written twice so that the break between rows is read back as well.
    const std::string text = RunCsv({p, p});
    const CsvTable table = CsvTable::Parse(text);
    EXPECT_EQ(table.header(), kRunColumns);
    ASSERT_EQ(table.rows().size(), 2u);

    const std::vector<SoldPicture> back = ReadRunCsv(text);
    ASSERT_EQ(back.size(), 2u);
    const SoldPicture& b = back[0];
    EXPECT_EQ(b.level, 4);
    EXPECT_EQ(b.name, "bull");
    EXPECT_EQ(b.chapter, 1);
    EXPECT_EQ(b.triangles, 48u);
    EXPECT_FLOAT_EQ(b.drawingSeconds, 21.75f);
    EXPECT_EQ(b.chapterMaxSeconds, 40);
    // Money is written to the last bit, so it can be held against a save.
    EXPECT_EQ(b.area, p.area);
    EXPECT_EQ(b.plainPrice, p.plainPrice);
    EXPECT_EQ(b.price, p.price);
    EXPECT_EQ(b.moneyBefore, p.moneyBefore);
    EXPECT_EQ(b.moneyAfter, p.moneyAfter);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.upgradeLevels[i], i + 1);
    EXPECT_EQ(b.pen, "basic");
    EXPECT_EQ(b.pigment, "kingdom_gold");
    EXPECT_DOUBLE_EQ(b.pigmentPercent, 50.2);
    EXPECT_EQ(b.rewardsTaken, 2);
    EXPECT_DOUBLE_EQ(b.waitingSeconds, 5.75);
    EXPECT_DOUBLE_EQ(b.playSeconds, 120.625);
}

TEST(RunCsv, ANumberThatDoesNotReadNamesItsRowAndColumn) {
    std::string text = RunCsv({SoldPicture{}});
    // The text is a header and one row, each ending in a line feed. Searching back from size - 2
    // skips the final one and finds the header's, so the character after it is the first of the
    // row, in the level column. Putting x there makes that field no number.
    text.replace(text.rfind('\n', text.size() - 2) + 1, 1, "x");
    try {
        (void)ReadRunCsv(text);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("row 1, column \"level\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace facet::app
