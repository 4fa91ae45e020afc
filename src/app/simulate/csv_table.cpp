/*
 * Converts between comma-separated text and a table of string fields. Parse walks the text once,
 * character by character, gathering fields into lines; the first line becomes the header and the
 * rest the rows. Text goes the other way, quoting the fields that would otherwise be split or
 * misread. Parse and Add both insist that a row is as wide as the header, so an index from Column
 * is valid in each row.
 */
#include "app/simulate/csv_table.h"

#include <fmt/format.h>

#include <stdexcept>

namespace facet::app {

namespace {

// The field a"b,c comes out as "a""b,c", and Parse folds the doubled quote back into one.
std::string Quoted(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += Quoted(fields[i]);
    }
    out += '\n';
}

}  // namespace

CsvTable CsvTable::Parse(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    // A quote or a comma sets this as well as text, so a line holding just "" is kept as one empty
    // field while a blank line is dropped.
    bool any = false;  // something on the current line
    int line = 1;
    int quoteLine = 0;
    const auto endLine = [&] {
        // The last field of a line has no comma after it, so it is added here.
        if (any) {
            fields.push_back(std::move(field));
            lines.push_back(std::move(fields));
        }
        fields.clear();
        field.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A line break inside quotes belongs to the field, but still counts towards the
                // line number an error names.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n') {
            endLine();
            // A carriage return outside quotes is dropped by the next test, so CRLF and LF files
            // read alike.
            ++line;
        } else if (c != '\r') {
            field += c;
            any = true;
        }
    }
    if (quoted)
        throw std::runtime_error(fmt::format("line {}: a quoted field is not closed", quoteLine));
    // Needed for text without a final line break; after one, nothing is pending and this adds no
    // line.
    endLine();
    if (lines.empty())
        throw std::runtime_error("the table has no header line");
    CsvTable table(std::move(lines.front()));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() != table.header_.size())
            throw std::runtime_error(fmt::format("row {} has {} fields but the header has {}", i,
                                                 lines[i].size(), table.header_.size()));
        table.rows_.push_back(std::move(lines[i]));
    }
    return table;
}

std::size_t CsvTable::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name)
            return i;
    throw std::runtime_error(fmt::format("the table has no column \"{}\"", name));
}

void CsvTable::Add(std::vector<std::string> row) {
    if (row.size() != header_.size())
        throw std::logic_error("a row needs as many fields as the header");
    rows_.push_back(std::move(row));
}

std::string CsvTable::Text() const {
    std::string out;
    AppendLine(out, header_);
    for (const auto& row : rows_)
        AppendLine(out, row);
    return out;
}

}  // namespace facet::app
