#pragma once
// Splitting a text format into lines and a line into its fields.

#include <string_view>
#include <vector>

namespace facet::engine {

// The lines of `text`: "\n", "\r\n" or "\r" ends a line, and a final line break does not start
// another line. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// The fields between single `separator`s: two in a row make an empty field, and a line without
// one is a single field (an empty line too). The views point into `line`.
std::vector<std::string_view> SplitFields(std::string_view line, char separator);

}  // namespace facet::engine
