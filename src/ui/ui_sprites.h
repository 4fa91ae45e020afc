#pragma once
// Interface sprites from the packaged images ("pen_icons/basic", "ui/coins"): decoded once and
// shared by every element that shows them.

#include <string_view>

#include "engine/render/sprite.h"

namespace facet {

// The sprite of a packaged image, or null when it is missing or not a PNG (a broken file is
// logged once).
engine::SpritePtr LoadUiSprite(std::string_view resourcePath);
// The decoded texture of a packaged image, or null; shared like the sprites.
engine::TexturePtr LoadUiTexture(std::string_view resourcePath);
// Forgets the cache (tests that swap the resources folder).
void ClearUiSpriteCache();

}  // namespace facet
