#pragma once
// The two record files written and read without building an object graph: the bytes of the
// runtime's layout are produced straight from the record, and a file in exactly that layout
// (what this writer and the runtime's own formatter write) is read straight into the record's
// reserved containers. Any other layout is left to the general reader: reading answers nothing
// then, and the caller falls back. A file is only taken by the direct reader when writing the
// record it read gives back the same bytes, so both readers always agree.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "progress/analytics_progress.h"
#include "progress/user_progress.h"

namespace facet {

class DirectRecordCodec {
  public:
    static std::vector<uint8_t> Encode(const UserProgress& record);
    static std::vector<uint8_t> Encode(const AnalyticsProgress& record);
    // The record, or nothing when the bytes are not exactly in the usual layout (or hold
    // something the general reader reports on, such as money that is not an amount).
    static std::optional<UserProgress> DecodeProgress(std::span<const uint8_t> bytes);
    static std::optional<AnalyticsProgress> DecodeAnalytics(std::span<const uint8_t> bytes);
};

}  // namespace facet
