// Any text as "Configs/pens.config" and "Configs/pigment.config" (split at the first NUL byte;
// without one the same text is both): the catalogue is built or refused with a ConfigError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/chapters.h"
#include "catalogue/config_error.h"
#include "catalogue/decorators.h"
#include "engine/device/folders.h"
#include "progress/user_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const facet::Chapters* chapters = [] {
        facet::engine::Folders::OverridePersistentData("/nonexistent/facet-fuzz");
        return new facet::Chapters("chapter_name,levels_count,max_draw_time\nA,10,40\nB,299,60\n");
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto split = text.find('\0');
    const std::string_view pens = text.substr(0, split);
    const std::string_view pigments =
        split == std::string_view::npos ? text : text.substr(split + 1);
    try {
        facet::Decorators decorators(pens, pigments, *chapters);
        decorators.CurrentPen();
        decorators.GetPenToUnlock();
        for (int i = 0; i < 4; ++i)
            decorators.UnlockPigmentPieceIfNeeded();
    } catch (const facet::ConfigError&) {
    }
    // Keep the record from growing without end over the run.
    facet::UserProgress::Instance().clear();
    return 0;
}
