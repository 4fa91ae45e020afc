#pragma once
// A rectangle of a texture shown by interface images: the texture, the pixel rectangle inside it,
// the pivot (0..1 of the rectangle), how many pixels make one world unit, and the nine-slice
// border (pixels from each edge that a sliced image keeps unstretched: rounded corners).

#include <memory>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/render/texture.h"

namespace facet::engine {

// Pixels from each edge of a sprite's rectangle.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    static constexpr SpriteBorder All(float v) { return {v, v, v, v}; }
    constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    TexturePtr texture;
    Rect rect;               // in texture pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of rect
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;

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
