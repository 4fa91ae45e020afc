/*
 * Loads PNG images as textures and sprites. Packaged images go through Load, which keeps one Entry
 * per path, so the sprite and the texture of a path come from the same decode. Disk images bypass
 * that cache. Returned pointers are shared, so clearing the cache does not take an image from an
 * element that still holds it.
 */
#include "ui/common/ui_sprites.h"

#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/resources/resources.h"

namespace facet {
namespace {

struct Entry {
    engine::TexturePtr texture;
    engine::SpritePtr sprite;
};

std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

// A failed load is stored too, as an entry with two null pointers, so a missing or broken image is
// not tried again until the cache is cleared. The returned reference lasts until then, since map
// entries do not move on insertion.
const Entry& Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end())
        return it->second;
    Entry entry;
    if (auto bytes = engine::Resources::LoadBytes(resourcePath)) {
        auto texture = std::make_shared<engine::Texture>();
        const engine::PngResult result = engine::DecodeReloadablePng(std::move(*bytes), *texture);
        if (result) {
            entry.texture = texture;
            entry.sprite = engine::Sprite::FromTexture(texture);
        } else {
            engine::Log::Error("{}: {}", resourcePath, result.error);
        }
    }
    return cache.emplace(std::string(resourcePath), std::move(entry)).first->second;
}

}  // namespace

engine::SpritePtr LoadUiSprite(std::string_view resourcePath) {
    return Load(resourcePath).sprite;
}

engine::TexturePtr LoadUiTexture(std::string_view resourcePath) {
    return Load(resourcePath).texture;
}

engine::TexturePtr LoadDiskTexture(const std::filesystem::path& file) {
    // The error code overload reports a failed file query as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    auto texture = std::make_shared<engine::Texture>();
    if (!engine::ReadPngFile(file, *texture))
        return nullptr;
    return texture;
}

void ClearUiSpriteCache() {
    Cache().clear();
}

}  // namespace facet
