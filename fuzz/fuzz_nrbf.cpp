// Feeds arbitrary bytes to the record reader and both record decoders: every input must either
// read or be rejected with NrbfError, without a crash, a leak or a runaway allocation; and what
// the direct reader takes, the general reader reads the same, with nothing to report.

#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/analytics_progress_codec.h"
#include "progress/direct_record_codec.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/user_progress_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace facet;
    const std::span<const uint8_t> bytes(data, size);
    const auto direct = DirectRecordCodec::DecodeProgress(bytes);
    const auto directAnalytics = DirectRecordCodec::DecodeAnalytics(bytes);
    try {
        if (direct) {
            const DecodedUserProgress general = UserProgressCodec::DecodeThroughGraph(bytes);
            if (!(general.record == *direct) || !general.notes.empty() ||
                UserProgressCodec::Encode(general.record) != UserProgressCodec::Encode(*direct))
                __builtin_trap();
        }
        if (directAnalytics) {
            const DecodedAnalyticsProgress general =
                AnalyticsProgressCodec::DecodeThroughGraph(bytes);
            if (!(general.record == *directAnalytics) || !general.notes.empty())
                __builtin_trap();
        }
    } catch (const nrbf::NrbfError&) {
        __builtin_trap();  // the direct reader took a file the general one refuses
    }
    try {
        const nrbf::Graph graph = nrbf::Reader::Read(bytes);
        try {
            const DecodedUserProgress p = UserProgressCodec::Decode(graph);
            // What we read we must be able to write and read again the same.
            const auto written = UserProgressCodec::Encode(p.record);
            const auto again = UserProgressCodec::Decode(written);
            if (UserProgressCodec::Encode(again.record) != written)
                __builtin_trap();
        } catch (const nrbf::NrbfError&) {
        }
        try {
            AnalyticsProgressCodec::Decode(graph);
        } catch (const nrbf::NrbfError&) {
        }
    } catch (const nrbf::NrbfError&) {
    }
    return 0;
}
