#pragma once
// Checks a rendered frame against an expected image committed under tests/data. Set
// FACET_UPDATE_EXPECTED=1 to write the expected image anew instead (then look at it before
// committing it).

#include <filesystem>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace facet::test {

engine::Color32 ToColor32(engine::Color c);
// The largest difference of any one channel, alpha included.
int ChannelDiff(engine::Color32 a, engine::Color32 b);

// Rasterisers differ a little at edges between driver versions, so a pixel only counts as
// different when some channel is off by more than `tolerance`, and a thin fringe of such pixels
// (one in two hundred) is allowed.
void ExpectMatchesExpectedImage(const engine::Texture& shot,
                                const std::filesystem::path& expectedPath, int tolerance);

}  // namespace facet::test
