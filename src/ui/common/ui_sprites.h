#pragma once
// Interface sprites from the packaged images ("pen_icons/basic", "ui/coins"): decoded once and
// shared by every element that shows them.

#include <filesystem>
#include <string_view>

#include "engine/render/sprite.h"

namespace facet {

// The sprite of a packaged image, or null when it is missing or not a PNG (a broken file is
// logged once).
engine::SpritePtr LoadUiSprite(std::string_view resourcePath);
// The decoded texture of a packaged image, or null; shared like the sprites.
engine::TexturePtr LoadUiTexture(std::string_view resourcePath);
// The decoded image of a file on disk (a picture's thumbnail), read afresh every time; null when
// the file is missing or is not a readable PNG.
engine::TexturePtr LoadDiskTexture(const std::filesystem::path& file);
// Forgets the cache (tests that swap the resources folder).
void ClearUiSpriteCache();

}  // namespace facet
