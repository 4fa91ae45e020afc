// Feeds arbitrary text to `save import`'s reading of JSON: every input must either become a save
// or be refused with RecordJsonError, without a crash, a leak or a runaway allocation; a save it
// writes must read back as JSON that writes the same bytes again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "progress/nrbf/nrbf_error.h"
#include "progress/record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace facet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> bytes;
    try {
        bytes = RecordJson::ToFile(RecordJson::Parse(text));
    } catch (const RecordJsonError&) {
        return 0;
    }
    try {
        const std::string again = RecordJson::FromFile(bytes).dump();
        if (RecordJson::ToFile(RecordJson::Parse(again)) != bytes)
            __builtin_trap();
    } catch (const std::exception&) {
        // What import wrote must read back.
        __builtin_trap();
    }
    return 0;
}
