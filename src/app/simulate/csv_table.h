#pragma once
// A comma-separated table: a header of column names and rows of text fields. Fields holding a
// comma, a quote or a line break are quoted (a quote doubled inside), as spreadsheets read them;
// everything else is written as it is, so the simulation's files stay easy to read and to diff.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace facet::app {

class CsvTable {
  public:
    explicit CsvTable(std::vector<std::string> header = {}) : header_(std::move(header)) {}

    // Parses a whole file; throws std::runtime_error naming the line of a malformed row (a
    // quote left open, a row with another number of fields than the header).
    static CsvTable Parse(std::string_view text);

    const std::vector<std::string>& header() const { return header_; }
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    // The position of a column; throws std::runtime_error when there is none of that name.
    std::size_t Column(std::string_view name) const;

    // A row must have as many fields as the header (throws std::logic_error otherwise).
    void Add(std::vector<std::string> row);
    std::string Text() const;

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace facet::app
