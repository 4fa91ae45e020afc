#pragma once
// The two record files as JSON, for inspecting and editing saves: the members by their names in
// file order, dictionaries as objects in their order (null for a null dictionary),
// LastClosedTime as {"iso": "2026-12-23T10:15:00.1234567Z", "kind": "Utc"} (seven fraction
// digits, so the ticks come back exactly) and Money as a number that reads back to the same
// double ("NaN", "Infinity" or "-Infinity" as strings, which JSON numbers cannot hold).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/analytics_progress_codec.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/user_progress_codec.h"

namespace facet {

// JSON that does not describe a record: names the field and the fault in one line.
class RecordJsonError : public std::runtime_error {
  public:
    explicit RecordJsonError(const std::string& message)
        : std::runtime_error(nrbf::Printable(message)) {}
};

class RecordJson {
  public:
    enum class Kind { Progress, Analytics };

    static nlohmann::ordered_json From(const DecodedUserProgress& decoded);
    static nlohmann::ordered_json From(const DecodedAnalyticsProgress& decoded);
    // Either record file's bytes, told apart by the root class; throws nrbf::NrbfError.
    static nlohmann::ordered_json FromFile(std::span<const uint8_t> bytes);

    // Parses JSON text strictly (a key twice in one object is an error); throws RecordJsonError.
    static nlohmann::ordered_json Parse(const std::string& text);
    // Which record the JSON describes: the analytics record has the one field "LongValues".
    static Kind KindOf(const nlohmann::ordered_json& json);
    static UserProgress ToProgress(const nlohmann::ordered_json& json);
    static AnalyticsProgress ToAnalytics(const nlohmann::ordered_json& json);
    // The file bytes for the record the JSON describes.
    static std::vector<uint8_t> ToFile(const nlohmann::ordered_json& json);
};

}  // namespace facet
