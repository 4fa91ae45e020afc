// Any text as "Configs/chapters.config": the catalogue is built or refused with a ConfigError,
// never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/chapters.h"
#include "catalogue/config_error.h"
#include "engine/device/folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // The player's record stays in memory: point its folder somewhere empty.
        facet::engine::Folders::OverridePersistentData("/nonexistent/facet-fuzz");
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const facet::Chapters chapters(text);
        for (const auto& pic : chapters.AllPictures) {
            if (pic->Chapter == nullptr || pic->Chapter->Pictures.empty())
                __builtin_trap();
        }
        chapters.GetNextPicture();
    } catch (const facet::ConfigError&) {
    }
    return 0;
}
