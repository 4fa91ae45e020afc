#pragma once
// The game's fixed list of pictures in the order of play: resource name, target width, source
// folder, progressive depth factor, and for two pictures a file-order first drawing without XY
// offsets. Which chapter each belongs to comes from "Configs/chapters.config".

#include <span>

#include "catalogue/draw_order.h"

namespace facet {

struct CatalogueRow {
    const char* name;
    int width;
    const char* type;
    float progressiveZK;
    // Only the two rows that give the full form set these.
    bool fullForm;
    DrawOrder drawOrder;
    bool enableXYOffsets;
};

// The 309 rows, positions 0 to 308.
std::span<const CatalogueRow> CatalogueTable();

}  // namespace facet
