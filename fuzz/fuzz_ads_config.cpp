// Any text as "Configs/ads.config": the settings are read or logged and left at zero.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "host/ads_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        facet::engine::Log::SetSink([](facet::engine::Log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    facet::AdsManager ads;
    const bool read = ads.InitFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read && (ads.config_bonus_interval != 0 || ads.config_free_bonus_count != 0))
        __builtin_trap();
    return 0;
}
