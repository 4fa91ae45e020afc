#pragma once
// What an interface image's texture holds under a part of it, so the image can leave sampling
// out where it changes nothing: a part whose samples all read one colour is drawn as a quad of
// that colour, and samples that read only fully transparent texels are not drawn at all. On a
// renderer without a fast GPU every sampled pixel costs, and the plates' plain middles and the
// icons' empty margins are most of an interface's area.
//
// Areas are in texture pixels (x right, y up, as texture coordinates times the size). A sample
// at t reads the two texels around t - 0.5 (bilinear filtering; nearest reads one of them), and
// the texture's edge texels stand for the ones past its edge. A quarter texel of slack on every
// side covers the rounding of interpolated coordinates.

#include <optional>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/texture.h"

namespace facet::engine {

// The one colour every sample inside `area` reads, or none when they can read different ones
// (or the area is empty, or the texture has no pixels).
std::optional<Color32> PlainColourUnder(const Texture& texture, const Rect& area);

// The part of `area` whose samples can read a texel that is not fully transparent: outside it an
// image's pixels blend in nothing. Empty (zero size) when the whole area is transparent.
Rect VisiblePartOf(const Texture& texture, const Rect& area);

}  // namespace facet::engine
