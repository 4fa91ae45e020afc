/*
 * Converts a save file to JSON text and JSON text back to a save file. Import passes a size limit,
 * parsing, detection of the kind, encoding and a second size limit before it touches the target,
 * so refused input leaves the existing save alone. The kind found in the JSON also picks the
 * target when no file is given.
 */
#include "app/save_import.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "progress/analytics_progress.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/record_file.h"
#include "progress/user_progress.h"

namespace facet::app {

std::filesystem::path SaveFileOf(const std::string& given, RecordJson::Kind kind) {
    if (!given.empty())
        return given;
    return kind == RecordJson::Kind::Analytics ? AnalyticsProgress::FilePath()
                                               : UserProgress::FilePath();
}

std::string SaveFileJson(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = RecordFile::ReadAll(path);
    try {
        return RecordJson::FromFile(bytes).dump(2, ' ', false) + "\n";
    } catch (const nrbf::NrbfError& e) {
        // Only a decoding error is reworded with the path. ReadAll stands outside the try, so its
        // exceptions reach the caller unchanged.
        throw std::runtime_error(path.string() + ": not a save file: " + e.what());
    }
}

std::optional<std::string> ImportSaveJson(std::string_view json, const std::string& file) {
    if (json.size() > kMaxSaveJsonBytes)
        return "the file is " + std::to_string(json.size()) + " bytes, more than a save's JSON (" +
               std::to_string(kMaxSaveJsonBytes) + ")";
    std::vector<uint8_t> bytes;
    RecordJson::Kind kind{};
    try {
        const auto parsed = RecordJson::Parse(std::string(json));
        kind = RecordJson::KindOf(parsed);
        bytes = RecordJson::ToFile(parsed);
    } catch (const RecordJsonError& e) {
        return std::string(e.what());
    }
    // JSON within its own limit can still encode to more than this one; exactly kMaxBytes is
    // accepted.
    if (bytes.size() > RecordFile::kMaxBytes) {
        return "the save would be " + std::to_string(bytes.size()) +
               " bytes, more than the game reads (" + std::to_string(RecordFile::kMaxBytes) + ")";
    }
    const RecordFile target(SaveFileOf(file, kind));
    if (!target.Save(bytes))
        return target.path().string() + ": not written (see the error above)";
    return std::nullopt;
}

}  // namespace facet::app
