/*
 * Turns PNG data into sprites and textures, one function for packaged resources and one for files
 * on disk, each returning null at the first step that fails. Of the failures seen here, only a
 * packaged picture that does not decode is logged.
 */
#include "ui/ui_sprites.h"

#include <memory>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/resources/resources.h"

namespace facet::ui_sprites {

engine::SpritePtr LoadSprite(std::string_view resourcePath) {
    std::string path(resourcePath);
    if (!path.ends_with(".png"))
        path += ".png";
    const auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes)
        return nullptr;
    auto texture = std::make_shared<engine::Texture>();
    const engine::PngResult result = engine::DecodePng(*bytes, *texture);
    if (!result) {
        engine::Log::Error(path + ": " + result.error);
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::move(texture));
}

engine::TexturePtr LoadTexture(const std::filesystem::path& file) {
    std::error_code ec;
    // Passing an error code makes a failed file query answer false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    auto texture = std::make_shared<engine::Texture>();
    if (!engine::ReadPngFile(file, *texture))
        return nullptr;
    return texture;
}

}  // namespace facet::ui_sprites
