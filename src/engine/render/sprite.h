#pragma once
// A rectangle of a texture shown by interface images: the texture, the pixel rectangle inside it,
// the pivot (0..1 of the rectangle) and how many pixels make one world unit.

#include <memory>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/render/texture.h"

namespace facet::engine {

struct Sprite {
    TexturePtr texture;
    Rect rect;               // in texture pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of rect
    float pixelsPerUnit = 100.0f;

    // The whole texture.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        const Rect r{0.0f, 0.0f, texture ? static_cast<float>(texture->width()) : 0.0f,
                     texture ? static_cast<float>(texture->height()) : 0.0f};
        s->texture = std::move(texture);
        s->rect = r;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace facet::engine
