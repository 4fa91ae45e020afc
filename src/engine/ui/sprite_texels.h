#pragma once
// What an image's sprite lets it draw without sampling its texture (texel_scan.h), worked out
// once for the sprite and its texture's content and kept for the image's later rebuilds (a
// colour or size change rebuilds the vertices, not this).

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/sprite.h"

namespace facet::engine {

class SpriteTexels {
  public:
    // The part of the sprite (texture pixels) that can show anything, and its one colour when
    // every sample there reads the same. An empty part: the sprite shows nothing.
    struct Visible {
        Rect part;
        std::optional<Color32> plain;
    };
    // A sliced sprite's plain parts (image_geometry.h): the middle's colour, and for each
    // border band (left, bottom, right, top) the inset from the sprite's edge in texture pixels
    // from which on it reads one colour, and that colour.
    struct Sliced {
        SpriteBorder inner;
        std::optional<Color32> middle;
        std::array<std::optional<Color32>, 4> bands;
    };

    // `sprite` must have a texture.
    const Visible& VisibleOf(const Sprite& sprite);
    const Sliced& SlicedOf(const Sprite& sprite);

  private:
    struct Key {
        const Texture* texture = nullptr;
        uint64_t version = 0;
        Rect rect;
        SpriteBorder border;
        bool operator==(const Key&) const = default;
    };
    // Forgets what was worked out for another sprite or other pixels.
    void Follow(const Sprite& sprite);

    Key key_;
    std::optional<Visible> visible_;
    std::optional<Sliced> sliced_;
};

}  // namespace facet::engine
