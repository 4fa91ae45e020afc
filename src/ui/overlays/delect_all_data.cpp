#include "ui/overlays/delect_all_data.h"

#include "engine/core/log.h"

namespace facet {

void DelectAllData::Start() {
    if (!isDelectData)
        return;
    // There is no preference store to clear; progress5.gd and a_progress.gd stay as they are.
    ++resets;
    engine::Log::Info("preferences cleared (none kept)");
}

}  // namespace facet
