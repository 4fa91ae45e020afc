// Feeds arbitrary bytes to the record reader and both record decoders: every input must either
// read or be rejected with NrbfError, without a crash, a leak or a runaway allocation.

#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/analytics_progress_codec.h"
#include "progress/nrbf_error.h"
#include "progress/nrbf_reader.h"
#include "progress/user_progress_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace facet;
    const std::span<const uint8_t> bytes(data, size);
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
