/*
 * Reads a tab-separated file into rows keyed by column name. The first line that is neither empty
 * nor a note becomes the header, and later lines are matched to it by position. Rows carry their
 * file and line number so that errors found later, in at or by a caller, can point to the source.
 */
#include "art/tsv_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace facet::art {

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        out.push_back(field);
    }
    // getline yields no field after a final tab: "a\t" would give one field, so the empty second
    // one is added here.
    if (!line.empty() && line.back() == '\t') {
        out.emplace_back();
    }
    return out;
}

}  // namespace

const std::string& TsvRow::at(const std::string& column) const {
    auto it = fields.find(column);
    // An empty field counts as missing, so callers with optional columns must look in fields
    // directly.
    if (it == fields.end() || it->second.empty()) {
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": no " + column);
    }
    return it->second;
}

std::vector<TsvRow> ReadTsv(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be opened");
    }
    std::vector<std::string> header;
    std::vector<TsvRow> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Notes and empty lines are counted too, which keeps reported numbers equal to those in an
        // editor.
        ++number;
        // Files with Windows line ends would otherwise carry a "\r" in their last column.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields = Split(line);
        if (header.empty()) {
            header = std::move(fields);
            continue;
        }
        // Too few fields are accepted: the missing columns are simply absent from the map, and at
        // reports them if asked.
        if (fields.size() > header.size()) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": more fields than the header has columns");
        }
        TsvRow row;
        row.line = number;
        row.file = file;
        for (size_t i = 0; i < fields.size(); ++i) {
            row.fields[header[i]] = fields[i];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace facet::art
