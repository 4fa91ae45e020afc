/*
 * Builds the triangles for simple, sliced and partly filled pictures. Each shape is cut in the
 * rectangle and in texture coordinates side by side, so a point keeps its texel wherever it lands.
 * Bars trim one quad, radial fills fan out from the centre along the outline, and sliced images
 * are laid out as a three by three grid whose one-colour parts become untextured quads.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/mathf.h"

namespace facet::engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A point of the square [-1, 1]² (the rectangle seen from its centre) mapped into `r`.
Vec2 FromSquare(const Rect& r, Vec2 p) {
    // -1 maps to the near edge and 1 to the far one. Using it for both the rectangle and the
    // texture keeps the two in step.
    return {r.x + (p.x + 1.0f) * 0.5f * r.width, r.y + (p.y + 1.0f) * 0.5f * r.height};
}

// Where the ray from the centre at `angle` leaves the square.
Vec2 SquareEdgePoint(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float m = std::max(std::fabs(c), std::fabs(s));
    // Dividing by the larger part puts that coordinate on the edge: at 30 degrees (0.866, 0.5)
    // becomes (1, 0.577). The divisor cannot be zero, as sine and cosine never vanish together.
    return {c / m, s / m};
}

float StartAngle(int origin) {
    // Angles run counter-clockwise from the right. An origin outside 1 to 3 starts at the bottom.
    switch (origin) {
        case 1:
            return 0.0f;  // right
        case 2:
            return 0.5f * std::numbers::pi_v<float>;  // top
        case 3:
            return std::numbers::pi_v<float>;  // left
        default:
            return -0.5f * std::numbers::pi_v<float>;  // bottom
    }
}

float PositiveModulo(float v, float m) {
    // fmod keeps the sign of its input, so -90 degrees comes out as -90 and needs a full turn
    // added to become 270.
    const float r = std::fmod(v, m);
    return r < 0.0f ? r + m : r;
}

void AppendRadial(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color, int origin,
                  float amount, bool clockwise) {
    const float start = StartAngle(origin);
    const float sweep = amount * kTwoPi;
    const float direction = clockwise ? -1.0f : 1.0f;

    // The outline of the slice runs along the square's edge: start point, the corners it passes
    // in sweep order, end point.
    std::array<float, 6> offsets{};
    size_t count = 0;
    offsets[count++] = 0.0f;
    std::array<float, 4> corners{};
    size_t cornerCount = 0;
    for (int k = 0; k < 4; ++k) {
        const float cornerAngle = 0.25f * std::numbers::pi_v<float> +
                                  static_cast<float>(k) * 0.5f * std::numbers::pi_v<float>;
        // How far the sweep travels before it meets this corner. From the bottom, the upper right
        // corner is 135 degrees on when counter-clockwise and 225 when clockwise.
        const float offset = PositiveModulo(direction * (cornerAngle - start), kTwoPi);
        // A corner exactly at the start or the end is left out, as those points are added anyway
        // and would give an empty triangle.
        if (offset > 0.0f && offset < sweep)
            corners[cornerCount++] = offset;
    }
    // At most four values: a plain insertion keeps them in sweep order.
    for (size_t i = 0; i < cornerCount; ++i) {
        size_t j = count++;
        // Stops at 1 so that the start point keeps slot 0.
        while (j > 1 && offsets[j - 1] > corners[i]) {
            offsets[j] = offsets[j - 1];
            --j;
        }
        offsets[j] = corners[i];
    }
    // Start, up to four corners and end fill at most the six slots. Half a turn from the bottom
    // gives 0, 45, 135 and 180 degrees, so three triangles.
    offsets[count++] = sweep;

    const uint32_t centre = mesh.AddVertex(FromSquare(rect, {}), FromSquare(uv, {}), color);
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = SquareEdgePoint(start + direction * offsets[i]);
        const uint32_t v = mesh.AddVertex(FromSquare(rect, p), FromSquare(uv, p), color);
        if (i > 0) {
            // A clockwise sweep meets the outline in the opposite order, so the last two vertices
            // swap to keep the same winding.
            if (clockwise)
                mesh.AddTriangle(centre, v, previous);
            else
                mesh.AddTriangle(centre, previous, v);
        }
        previous = v;
    }
}

// The part of `r` a bar filled to `amount` covers: that share of its width (or height), from the
// near edge or from the far one.
Rect BarPart(Rect r, float amount, bool vertical, bool fromFarEdge) {
    float& start = vertical ? r.y : r.x;
    float& length = vertical ? r.height : r.width;
    // Taken before the length shrinks, since a bar from the far edge is measured back from it: x
    // 0, width 200 and amount 0.25 give a start of 150 and a width of 50.
    const float end = start + length;
    length *= amount;
    if (fromFarEdge)
        start = end - length;
    return r;
}

}  // namespace

void AppendSimpleImage(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color) {
    mesh.AddQuad(rect, uv, color);
}

void AppendSlicedImage(UiMesh& mesh, const Rect& rect, const Rect& uv, const SpriteBorder& uvBorder,
                       const SpriteBorder& border, Color color, const SlicedPlainParts& plain) {
    // Borders wider than the rectangle shrink together, keeping the corners' proportions.
    const float horizontal = border.left + border.right;
    const float vertical = border.bottom + border.top;
    // One factor serves both axes. Borders of 30 and 30 in a width of 40 give 2/3, so each becomes
    // 20 and the middle column has no width left.
    float shrink = 1.0f;
    if (horizontal > rect.width && horizontal > 0.0f)
        shrink = std::min(shrink, std::max(rect.width, 0.0f) / horizontal);
    if (vertical > rect.height && vertical > 0.0f)
        shrink = std::min(shrink, std::max(rect.height, 0.0f) / vertical);
    const std::array<float, 4> xs{rect.xMin(), rect.xMin() + border.left * shrink,
                                  rect.xMax() - border.right * shrink, rect.xMax()};
    const std::array<float, 4> ys{rect.yMin(), rect.yMin() + border.bottom * shrink,
                                  rect.yMax() - border.top * shrink, rect.yMax()};
    // The texture cuts are not shrunk: a smaller corner still shows its whole art.
    const std::array<float, 4> us{uv.xMin(), uv.xMin() + uvBorder.left, uv.xMax() - uvBorder.right,
                                  uv.xMax()};
    const std::array<float, 4> vs{uv.yMin(), uv.yMin() + uvBorder.bottom, uv.yMax() - uvBorder.top,
                                  uv.yMax()};
    // Shrunk like the borders, so the change from textured to plain stays at the same texel.
    const std::array<float, 4> inner{plain.inner.left * shrink, plain.inner.bottom * shrink,
                                     plain.inner.right * shrink, plain.inner.top * shrink};
    const std::array<float, 4> uvInner{plain.uvInner.left, plain.uvInner.bottom,
                                       plain.uvInner.right, plain.uvInner.top};
    const auto add = [&](const Rect& cell, const Rect& cellUv, const std::optional<Color>& c) {
        // Drops cells that the shrinking or a zero border left empty.
        if (cell.width <= 0.0f || cell.height <= 0.0f)
            return;
        if (c) {
            if (c->a > 0.0f)  // a fully transparent part blends in nothing
                mesh.AddPlainQuad(cell, color * *c);
        } else {
            mesh.AddQuad(cell, cellUv, color);
        }
    };
    // A band along the middle: its outer part keeps the texture, its inner part (`rest`) is
    // plain when the band has a colour.
    struct Band {
        Rect outer, outerUv, rest;
    };
    const auto split = [&](size_t side, const Rect& cell, const Rect& cellUv) {
        Band band{cell, cellUv, cell};
        if (!plain.bands[side])
            return band;
        // Left and right bands are cut across their width, bottom and top across their height. The
        // limit keeps the textured part inside the cell: 6 of a left cell 20 wide stays textured
        // and the remaining 14 is plain.
        const float t = std::min(inner[side], side % 2 == 0 ? cell.width : cell.height);
        const float ut = uvInner[side];
        switch (side) {
            case 0:
                band.outer.width = t, band.outerUv.width = ut;
                band.rest.x += t, band.rest.width -= t;
                break;
            case 1:
                band.outer.height = t, band.outerUv.height = ut;
                band.rest.y += t, band.rest.height -= t;
                break;
            case 2:
                band.outer.x = cell.xMax() - t, band.outer.width = t;
                band.outerUv.x = cellUv.xMax() - ut, band.outerUv.width = ut;
                band.rest.width -= t;
                break;
            default:
                band.outer.y = cell.yMax() - t, band.outer.height = t;
                band.outerUv.y = cellUv.yMax() - ut, band.outerUv.height = ut;
                band.rest.height -= t;
                break;
        }
        return band;
    };
    const auto cellAt = [&](size_t row, size_t column) {
        return Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
    };
    const auto uvAt = [&](size_t row, size_t column) {
        return Rect{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
    };
    // The middle column in one plain quad when its three parts share a colour: fewer
    // triangles to set up and rasterise.
    const bool oneColumn =
        plain.middle && plain.bands[1] == plain.middle && plain.bands[3] == plain.middle;
    // Split ahead of the loop because the single middle quad needs to know where their plain parts
    // begin and end.
    const Band bottom = split(1, cellAt(0, 1), uvAt(0, 1));
    const Band top = split(3, cellAt(2, 1), uvAt(2, 1));
    if (oneColumn) {
        // Runs from the plain part of the bottom band to that of the top one, or from the cell
        // border where a band has none. In a height of 100 with textured strips of 6 it covers 6
        // to 94.
        const float y0 = bottom.rest.height > 0.0f ? bottom.rest.yMin() : ys[1];
        const float y1 = top.rest.height > 0.0f ? top.rest.yMax() : ys[2];
        add({xs[1], y0, xs[2] - xs[1], y1 - y0}, {}, plain.middle);
    }
    // Row by row from the bottom left, as the cells lie.
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            // True for the four cells that touch the centre cell; corners and the centre itself
            // are handled just below.
            const bool edge = (row == 1) != (column == 1);
            if (!edge) {
                if (row != 1)
                    add(cellAt(row, column), uvAt(row, column), std::nullopt);
                else if (!oneColumn)
                    add(cellAt(1, 1), uvAt(1, 1), plain.middle);
                continue;
            }
            // Only edge cells get here, so column 0 can only mean the left band and row 0 the
            // bottom one.
            const size_t side = column == 0 ? 0 : row == 0 ? 1 : column == 2 ? 2 : 3;
            const Band band = side == 1   ? bottom
                              : side == 3 ? top
                                          : split(side, cellAt(row, column), uvAt(row, column));
            add(band.outer, band.outerUv, std::nullopt);
            // With one middle quad, the plain parts of bottom and top are already drawn; adding
            // them again would blend them twice.
            if (plain.bands[side] && !(oneColumn && side % 2 == 1))
                add(band.rest, {}, plain.bands[side]);
        }
    }
}

void AppendFilledImage(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color,
                       const FillSettings& fill) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0.0f)
        return;
    switch (fill.method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const bool vertical = fill.method == FillMethod::Vertical;
            // Any other origin fills from the near edge, left or bottom.
            const bool fromFarEdge =
                fill.origin == (vertical ? fill_origin::kTop : fill_origin::kRight);
            // The texture is cut by the same share, so the bar uncovers the picture instead of
            // squeezing it.
            mesh.AddQuad(BarPart(rect, amount, vertical, fromFarEdge),
                         BarPart(uv, amount, vertical, fromFarEdge), color);
            return;
        }
        case FillMethod::Radial360:
            // A full turn is the whole rectangle, so a single quad replaces the fan.
            if (amount >= 1.0f) {
                mesh.AddQuad(rect, uv, color);
                return;
            }
            AppendRadial(mesh, rect, uv, color, fill.origin, amount, fill.clockwise);
            return;
    }
}

Rect FitPreservingAspect(const Rect& rect, float aspect, Vec2 pivot) {
    // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
    if (!(aspect > 0.0f) || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    Rect r = rect;
    // The rectangle is too wide, so the width gives way and the pivot shares out the slack: 200 by
    // 100 at aspect 1 becomes 100 wide, and pivot 0.5 moves it 50 to the right.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x = rect.x + (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y = rect.y + (rect.height - r.height) * pivot.y;
    }
    return r;
}

}  // namespace facet::engine
