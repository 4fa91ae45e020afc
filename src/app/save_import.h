#pragma once
// A save file as JSON and back, for `facet save export|import` and the browser's export and
// import in the settings panel alike. On import the JSON is checked whole first, then
// written with the save's own rules (a new file moved into place, the old one kept as backup).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "progress/record_file.h"
#include "progress/record_json.h"

namespace facet::app {

// `given`, or the data folder's file of that kind (progress5.gd or a_progress.gd).
std::filesystem::path SaveFileOf(const std::string& given, RecordJson::Kind kind);

// The JSON of the largest save the game reads, written out with room for escaped keys; a larger
// file is not a save's JSON and is not read into memory.
inline constexpr uintmax_t kMaxSaveJsonBytes = 4 * RecordFile::kMaxBytes;

// The save file as JSON, as `facet save show|export` print it. Throws std::runtime_error saying
// why when the file cannot be read or is not a save.
std::string SaveFileJson(const std::filesystem::path& path);

// Null when written; otherwise why the JSON was refused or not written, with nothing changed.
// `file` empty: the data folder's file of the kind the JSON holds.
std::optional<std::string> ImportSaveJson(std::string_view json, const std::string& file = {});

}  // namespace facet::app
