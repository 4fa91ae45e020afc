#pragma once
// The tab-separated lists the content tools read and write: blank lines and lines starting with
// '#' are comments, and the first other line names the columns.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_fields.h"

namespace facet::test {

struct TsvList {
    std::string header;
    std::vector<std::vector<std::string>> rows;
};

// Nothing when the file cannot be opened.
inline std::optional<TsvList> ReadTsvList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    TsvList list;
    bool header = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            list.header = line;
            header = false;
            continue;
        }
        std::vector<std::string>& row = list.rows.emplace_back();
        for (const std::string_view field : engine::SplitFields(line, '\t'))
            row.emplace_back(field);
    }
    return list;
}

}  // namespace facet::test
