#pragma once
// The analytics record as the bytes of "a_progress.gd": the class "AnalyticsProgress" with its
// one member "LongValues".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "progress/analytics_progress.h"
#include "progress/nrbf/nrbf_graph.h"
#include "progress/nrbf/nrbf_reader.h"

namespace facet {

struct DecodedAnalyticsProgress {
    AnalyticsProgress record;
    bool longValuesWasNull = false;  // read as an empty dictionary
    std::vector<std::string> notes;
};

class AnalyticsProgressCodec {
  public:
    static constexpr const char* kClassName = "AnalyticsProgress";

    static std::vector<uint8_t> Encode(const AnalyticsProgress& record);
    // The same bytes through the general object-graph writer (to check the direct one).
    static std::vector<uint8_t> EncodeThroughGraph(const AnalyticsProgress& record);
    static DecodedAnalyticsProgress Decode(std::span<const uint8_t> bytes);
    static DecodedAnalyticsProgress DecodeThroughGraph(std::span<const uint8_t> bytes) {
        return Decode(nrbf::Reader::Read(bytes));
    }
    static DecodedAnalyticsProgress Decode(const nrbf::Graph& graph);
};

}  // namespace facet
