#pragma once
// The reader of the comma-separated configuration files (chapters, pens, pigments): a header line
// of column names, then one item per line. Fields are split on commas only (no quoting, no
// trimming) and written by position into one name-to-value map that persists from line to line,
// so a short line keeps the previous line's values for its missing columns. Reading stops at the
// end of the text or at a line whose name column is empty. Lines end at a line feed, a carriage
// return, or both together.
//
// Faults throw `ConfigError` with the file name, the 1-based line number and the column.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace facet {

class ConfigReader {
  public:
    // `fileName` is only for messages. `skippedLines` free lines come before the header.
    // `nameColumn` is the column whose empty value ends the items; it must be in the header.
    ConfigReader(std::string fileName, std::string_view text, int skippedLines,
                 std::string nameColumn);

    // Moves to the next item; false at the end of the text or at an empty name.
    bool Next();

    // The current value of a column (throws when the header has no such column).
    const std::string& Text(std::string_view column) const;
    // The column as a decimal 32-bit integer; blanks around it and a sign are allowed.
    int Int(std::string_view column) const;
    // The column as a decimal number after every "%" is removed ("20%" and "20" are 20).
    float Percent(std::string_view column) const;

    // Throws unless every column is in the header (checked once, before the items).
    void RequireColumns(std::initializer_list<std::string_view> columns) const;

    const std::string& FileName() const { return fileName_; }
    // 1-based number of the current line.
    int LineNumber() const { return lineNumber_; }
    // A fault of the current line, worded for the message of a `ConfigError`.
    [[noreturn]] void Fail(std::string_view column, std::string_view what) const;

    // The lines of a configuration text (line feed, carriage return or both end a line; a final
    // line break does not start another line).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);

    // The text of a configuration file packaged with the game; throws a `ConfigError` naming the
    // file when it is missing.
    static std::string LoadPackaged(std::string_view resourcePath);
    // Items are looked up by name without regard to ASCII case.
    static bool SameName(std::string_view a, std::string_view b);

  private:
    std::string fileName_;
    std::string text_;  // a copy, so the reader never outlives the text it points into
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
    std::vector<std::string> header_;
    std::map<std::string, std::string, std::less<>> values_;
    std::string nameColumn_;
};

}  // namespace facet
