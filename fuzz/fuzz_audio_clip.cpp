// Sound files are read from the resources; their headers must be checked, never trusted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    (void)facet::engine::AudioClip::FromBytes("fuzz", std::move(bytes));
    return 0;
}
