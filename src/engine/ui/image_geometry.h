#pragma once
// The shapes an image draws: the whole rectangle, nine slices of it (corners kept, edges and
// middle stretched), or the part of it a fill amount uncovers (a bar growing from one edge, or
// a clock hand sweeping round the centre).

#include <array>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_mesh.h"

namespace facet::engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts, by method: a bar grows from its origin edge; a radial sweep starts at
// the middle of its origin edge, seen from the centre.
namespace fill_origin {
inline constexpr int kLeft = 0, kRight = 1;  // horizontal
inline constexpr int kBottom = 0, kTop = 1;  // vertical
inline constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
}  // namespace fill_origin

struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;         // see fill_origin
    float amount = 1.0f;    // 0..1, clamped
    bool clockwise = true;  // radial only
};

// Appends the whole rectangle with the texture rectangle `uv`.
void AppendSimpleImage(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color);

// Where a sliced image's texture reads one colour, drawn in it (times the image's colour)
// without sampling the texture: the middle, and the inner part of each border band along the
// middle, from `inner` (in the border's units from the rectangle's edge, at most the border on
// that side; `uvInner` the same in texture coordinates) to the border. Sides in the order left,
// bottom, right, top. The default samples everywhere.
struct SlicedPlainParts {
    SpriteBorder uvInner;
    SpriteBorder inner;
    std::optional<Color> middle;
    std::array<std::optional<Color>, 4> bands;
};

// Appends the rectangle as three by three quads: the corners of `border` (in the rectangle's
// units) show the matching corners of `uvBorder` (in texture coordinates, inside `uv`) at their
// own size, the edges stretch one way and the middle both. A rectangle smaller than its two
// borders shrinks both borders in proportion, so the corners stay round. With `plain`, the parts
// it names are plain quads.
void AppendSlicedImage(UiMesh& mesh, const Rect& rect, const Rect& uv, const SpriteBorder& uvBorder,
                       const SpriteBorder& border, Color color, const SlicedPlainParts& plain = {});

// Appends the filled part of the rectangle; texture coordinates follow the positions, so the
// visible part of the sprite stays where it was.
void AppendFilledImage(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color,
                       const FillSettings& fill);

// The largest rectangle of the aspect `width / height` inside `rect`, placed so that the point at
// `pivot` (0..1 of rect) stays where it is.
Rect FitPreservingAspect(const Rect& rect, float aspect, Vec2 pivot);

}  // namespace facet::engine
