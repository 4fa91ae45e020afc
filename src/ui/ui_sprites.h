#pragma once
// Pictures for interface images: a packaged sprite by resource name ("pen_icons/basic" finds
// "pen_icons/basic.png"), and an image file from disk (a picture's thumbnail). Both give nothing
// when the file is missing or is not a readable PNG, and the caller keeps the picture it had.

#include <filesystem>
#include <string_view>

#include "engine/render/sprite.h"

namespace facet::ui_sprites {

engine::SpritePtr LoadSprite(std::string_view resourcePath);
// The decoded image of a file on disk, or null.
engine::TexturePtr LoadTexture(const std::filesystem::path& file);

}  // namespace facet::ui_sprites
