/*
 * Reads a comma-separated table, one row at a time, whose header line names the columns. The
 * constructor splits the text, records the header and stops just behind it; Next() then loads a
 * row into a map keyed by column. Text, Int and Percent read from that map, so they speak of the
 * row loaded last. Unusable input throws ConfigError, and a bad value is reported through Fail
 * with its line and column.
 */
#include "catalogue/config_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalogue/config_error.h"
#include "engine/core/text_fields.h"
#include "engine/resources/resources.h"

namespace facet {

namespace {

// Text of nothing but blanks comes back empty, which the number readers then reject.
std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first
// column's name.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

}  // namespace

// The lines are split from text_ and not from the argument, so text_ has to be declared before
// lines_ in the class.
ConfigReader::ConfigReader(std::string fileName, std::string_view text, int skippedLines,
                           std::string nameColumn)
    : fileName_(std::move(fileName)),
      text_(WithoutByteOrderMark(text)),
      lines_(SplitLines(text_)),
      nameColumn_(std::move(nameColumn)) {
    const auto headerIndex = static_cast<std::size_t>(skippedLines);
    if (lines_.size() <= headerIndex)
        throw ConfigError(fmt::format("{}, line {}: the header line of column names is missing",
                                      fileName_, headerIndex + 1));
    lineNumber_ = skippedLines + 1;
    for (const auto field : SplitFields(lines_[headerIndex])) {
        header_.emplace_back(field);
        // Each column starts with an empty value, so reading one before the first row gives empty
        // text, not an error. A name that appears twice shares one entry, and the later field
        // wins.
        values_.try_emplace(std::string(field));
    }
    next_ = headerIndex + 1;
    // Checked here so that the name lookup at the end of Next() cannot fail.
    RequireColumns({nameColumn_});
}

bool ConfigReader::Next() {
    if (next_ >= lines_.size())
        return false;
    const std::string_view line = lines_[next_++];
    lineNumber_ = static_cast<int>(next_);
    const auto fields = SplitFields(line);
    if (fields.size() > header_.size())
        throw ConfigError(fmt::format(
            "{}, line {}, column {}: the line has {} fields but the header names only {}",
            fileName_, lineNumber_, header_.size() + 1, fields.size(), header_.size()));
    // A short row overwrites only the columns it reaches; the others keep their earlier value.
    // After "x,1,2", the row "y,5" still has 2 in the third column.
    for (std::size_t i = 0; i < fields.size(); ++i)
        values_[header_[i]] = std::string(fields[i]);
    return !Text(nameColumn_).empty();
}

const std::string& ConfigReader::Text(std::string_view column) const {
    const auto it = values_.find(column);
    if (it == values_.end())
        throw ConfigError(fmt::format("{}: the header has no column \"{}\"", fileName_, column));
    return it->second;
}

int ConfigReader::Int(std::string_view column) const {
    const std::string& text = Text(column);
    std::string_view digits = TrimBlanks(text);
    // from_chars accepts a minus sign but no plus, so one plus is taken off: "+12" gives 12.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits followed by anything else are refused: "12.5" stops at the point.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        Fail(column, fmt::format("\"{}\" is not a whole number", text));
    return value;
}

float ConfigReader::Percent(std::string_view column) const {
    const std::string& text = Text(column);
    std::string withoutPercent;
    // The sign is dropped without scaling: "15%" gives 15, not 0.15.
    for (const char c : text) {
        if (c != '%')
            withoutPercent.push_back(c);
    }
    std::string_view number = TrimBlanks(withoutPercent);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    // The fixed format leaves the exponent of "1e3" unread, so it fails here. from_chars also
    // accepts "inf" and "nan", which the finite test turns away.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() ||
        !std::isfinite(value))
        Fail(column, fmt::format("\"{}\" is not a number", text));
    return value;
}

void ConfigReader::RequireColumns(std::initializer_list<std::string_view> columns) const {
    for (const auto column : columns) {
        if (values_.find(column) == values_.end())
            throw ConfigError(
                fmt::format("{}: the header has no column \"{}\"", fileName_, column));
    }
}

// Names the line Next() read last, so a row's values must be checked before moving on.
void ConfigReader::Fail(std::string_view column, std::string_view what) const {
    throw ConfigError(
        fmt::format("{}, line {}, column \"{}\": {}", fileName_, lineNumber_, column, what));
}

std::vector<std::string_view> ConfigReader::SplitLines(std::string_view text) {
    return engine::SplitLines(text);
}

std::vector<std::string_view> ConfigReader::SplitFields(std::string_view line) {
    return engine::SplitFields(line, ',');
}

std::string ConfigReader::LoadPackaged(std::string_view resourcePath) {
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text)
        throw ConfigError(
            fmt::format("{}: the file is missing from the game's resources", resourcePath));
    return std::move(*text);
}

// Only A to Z are folded, whatever the locale; other bytes must match exactly. Giving both ends to
// std::equal makes names of different length unequal.
bool ConfigReader::SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace facet
