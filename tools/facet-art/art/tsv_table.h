#pragma once
// Tab-separated tables of the content lists: a header row of column names, then one row per
// item; lines starting with '#' and empty lines are notes.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace facet::art {

struct TsvRow {
    int line = 0;
    std::map<std::string, std::string> fields;
    // The field, or throws std::runtime_error naming the file and line when it is missing.
    const std::string& at(const std::string& column) const;
    std::filesystem::path file;
};

// Throws std::runtime_error naming the file (and line) for a missing file or a ragged row.
std::vector<TsvRow> ReadTsv(const std::filesystem::path& file);

}  // namespace facet::art
