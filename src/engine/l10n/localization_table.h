#pragma once
// One language's texts, key -> text, read from a localization file.
//
// The file format (resources/Localization/<code>.txt):
//   - UTF-8 text, an optional byte-order mark at the start; lines end with LF or CRLF.
//   - One entry a line: KEY, one TAB, then the text. A key is made of the letters A-Z, a-z,
//     the digits, '_', '.' and '-'. The text may not be empty.
//   - In the text, "\n" stands for a line break, "\t" for a tab and "\\" for a backslash; any
//     other backslash sequence is an error.
//   - Parameters are written {name} and are filled in by the label that shows the text.
//   - Lines whose first character is '#' are comments; blank lines are ignored.
// A malformed line or a key given twice makes the whole file fail, with a message naming the
// file and the line, so a broken translation is found when it is written, not when it is shown.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace facet::engine {

class LocalizationTable {
  public:
    // The text of `key`, or nothing when the table has none.
    const std::string* Find(std::string_view key) const;
    // Adds or replaces an entry (tables built in code, e.g. by tests).
    void Set(std::string key, std::string text);

    std::vector<std::string> Keys() const;
    std::size_t size() const { return texts_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> texts_;
};

struct LocalizationParseResult {
    std::optional<LocalizationTable> table;
    std::string error;  // set when table is empty: "<file>:<line>: <fault>"
};

// Parses the content of a localization file; `fileName` only names it in error messages.
LocalizationParseResult ParseLocalizationTable(std::string_view content, std::string_view fileName);

}  // namespace facet::engine
