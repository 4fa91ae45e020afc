/*
 * Writes the sales of a play as CSV and reads them back into the same structs. kRunColumns ties
 * the two directions together: RunCsv fills its cells in that order, and ReadRunCsv looks the
 * columns up by name and then walks through the fields in that order as well. A column that is
 * added, removed or moved therefore has to change in the list, the writer and the reader together.
 * Values written with fixed decimals come back rounded, the others as they were.
 */
#include "app/simulate/run_csv.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "app/simulate/csv_table.h"

namespace facet::app {

// Each name belongs to the upgrade level at the same index, so reordering these alone would put
// levels under the wrong heading.
const char* const kTrackColumns[6] = {"pens_level",  "speed_level", "reward_level",
                                      "width_level", "sell_level",  "offline_level"};

const std::vector<std::string> kRunColumns = {"level",
                                              "name",
                                              "chapter",
                                              "triangles",
                                              "drawing_seconds",
                                              "chapter_max_seconds",
                                              "area",
                                              "plain_price",
                                              "price",
                                              "money_before",
                                              "money_after",
                                              kTrackColumns[0],
                                              kTrackColumns[1],
                                              kTrackColumns[2],
                                              kTrackColumns[3],
                                              kTrackColumns[4],
                                              kTrackColumns[5],
                                              "pen",
                                              "pigment",
                                              "pigment_percent",
                                              "rewards_taken",
                                              "waiting_seconds",
                                              "play_seconds"};

namespace {

// Accepts a cell only if the whole of it is one number. from_chars stops at the first character
// that does not fit, so "12x" would yield 12; comparing the end pointer turns that into an error.
// Leading spaces, a plus sign and values too large for the type fail as well. The message counts
// rows from 1, starting at the first sale.
template <typename T>
T Number(const std::string& text, const std::string& column, std::size_t row) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error(
            fmt::format("row {}, column \"{}\": \"{}\" is not a number", row + 1, column, text));
    return value;
}

}  // namespace

std::string RunCsv(const std::vector<SoldPicture>& sold) {
    CsvTable table(kRunColumns);
    for (const SoldPicture& p : sold) {
        // A plain {} on a double gives the shortest text that reads back exactly, while the
        // seconds keep three decimals: 12.34567 is stored as 12.346.
        std::vector<std::string> row = {fmt::format("{}", p.level),
                                        p.name,
                                        fmt::format("{}", p.chapter),
                                        fmt::format("{}", p.triangles),
                                        fmt::format("{:.3f}", p.drawingSeconds),
                                        fmt::format("{}", p.chapterMaxSeconds),
                                        fmt::format("{}", p.area),
                                        fmt::format("{}", p.plainPrice),
                                        fmt::format("{}", p.price),
                                        fmt::format("{}", p.moneyBefore),
                                        fmt::format("{}", p.moneyAfter)};
        // The row has to match the header: 11 cells so far, six levels here and six more below
        // make the 23 columns.
        for (const int level : p.upgradeLevels)
            row.push_back(fmt::format("{}", level));
        row.push_back(p.pen);
        row.push_back(p.pigment);
        row.push_back(fmt::format("{:.1f}", p.pigmentPercent));
        row.push_back(fmt::format("{}", p.rewardsTaken));
        row.push_back(fmt::format("{:.3f}", p.waitingSeconds));
        row.push_back(fmt::format("{:.3f}", p.playSeconds));
        table.Add(std::move(row));
    }
    return table.Text();
}

std::vector<SoldPicture> ReadRunCsv(std::string_view text) {
    const CsvTable table = CsvTable::Parse(text);
    // Holds, for each entry of kRunColumns, its position in this table, so a file with its columns
    // in another order still reads correctly.
    std::vector<std::size_t> at;
    for (const std::string& column : kRunColumns)
        at.push_back(table.Column(column));
    std::vector<SoldPicture> sold;
    for (std::size_t r = 0; r < table.rows().size(); ++r) {
        const auto& row = table.rows()[r];
        std::size_t c = 0;
        // Each call moves on to the next column, so the assignments below must follow the order of
        // kRunColumns exactly; swapping two of them would swap their values.
        const auto next = [&]() -> const std::string& { return row[at[c++]]; };
        const auto integer = [&] {
            // The name is fetched before next() advances c; otherwise an error would name the
            // column after the faulty one.
            const std::string& column = kRunColumns[c];
            return Number<long long>(next(), column, r);
        };
        const auto real = [&] {
            const std::string& column = kRunColumns[c];
            return Number<double>(next(), column, r);
        };
        SoldPicture p;
        p.level = static_cast<int>(integer());
        p.name = next();
        p.chapter = static_cast<int>(integer());
        p.triangles = static_cast<size_t>(integer());
        p.drawingSeconds = static_cast<float>(real());
        p.chapterMaxSeconds = static_cast<int>(integer());
        p.area = real();
        p.plainPrice = real();
        p.price = real();
        p.moneyBefore = real();
        p.moneyAfter = real();
        for (int& level : p.upgradeLevels)
            level = static_cast<int>(integer());
        p.pen = next();
        p.pigment = next();
        p.pigmentPercent = real();
        p.rewardsTaken = static_cast<int>(integer());
        p.waitingSeconds = real();
        p.playSeconds = real();
        sold.push_back(std::move(p));
    }
    return sold;
}

}  // namespace facet::app
