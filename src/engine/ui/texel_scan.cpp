/*
 * Scans a texture's pixels on the CPU to learn what samples within an area could read. Both
 * queries first reject unusable input through Scannable, then widen the area to whole texels with
 * TexelsRead and walk those row by row. One stops at the first differing colour; the other gathers
 * the box around texels with any alpha and converts it back to sample positions.
 */
#include "engine/ui/texel_scan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace facet::engine {
namespace {

constexpr float kSlack = 0.25f;

// Texel indices, both ends included.
struct TexelSpan {
    int first;
    int last;
};

// The texels that samples from `lo` to `hi` read along an axis of `size` texels.
TexelSpan TexelsRead(float lo, float hi, int size) {
    // Samples from 2 to 4 give texels 1 to 4: floor(1.25) is 1, and floor(3.75) + 1 is 4. The + 1
    // adds the second texel of the bilinear pair.
    const int first = static_cast<int>(std::floor(lo - 0.5f - kSlack));
    const int last = static_cast<int>(std::floor(hi - 0.5f + kSlack)) + 1;
    // Clamping both ends keeps the indices valid, and an area wholly past an edge reads that
    // edge's texel.
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

// Checks the pixel count against the dimensions, because the loops index the pixel array without
// further checks.
bool Scannable(const Texture& texture, const Rect& area) {
    const auto texels = static_cast<size_t>(std::max(texture.width(), 0)) *
                        static_cast<size_t>(std::max(texture.height(), 0));
    return texels > 0 && texture.pixels().size() >= texels && area.width > 0.0f &&
           area.height > 0.0f;
}

}  // namespace

std::optional<Color32> PlainColourUnder(const Texture& texture, const Rect& area) {
    if (!Scannable(texture, area))
        return std::nullopt;
    const int width = texture.width();
    const TexelSpan xs = TexelsRead(area.xMin(), area.xMax(), width);
    const TexelSpan ys = TexelsRead(area.yMin(), area.yMax(), texture.height());
    const std::vector<Color32>& pixels = texture.pixels();
    const Color32 first = pixels[static_cast<size_t>(ys.first * width + xs.first)];
    for (int y = ys.first; y <= ys.last; ++y) {
        const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * width;
        // The span includes its last texel, so the end iterator lies one past it.
        if (!std::all_of(row + xs.first, row + xs.last + 1,
                         [first](Color32 c) { return c == first; }))
            return std::nullopt;
    }
    return first;
}

Rect VisiblePartOf(const Texture& texture, const Rect& area) {
    const Rect nothing{area.x, area.y, 0.0f, 0.0f};
    if (!Scannable(texture, area))
        return nothing;
    const int width = texture.width();
    const int height = texture.height();
    const TexelSpan xs = TexelsRead(area.xMin(), area.xMax(), width);
    const TexelSpan ys = TexelsRead(area.yMin(), area.yMax(), height);
    const std::vector<Color32>& pixels = texture.pixels();
    // Starts inverted; x1 still being -1 after the scan means that no texel had any alpha.
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = ys.first; y <= ys.last; ++y) {
        for (int x = xs.first; x <= xs.last; ++x) {
            if (pixels[static_cast<size_t>(y * width + x)].a == 0)
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0)
        return nothing;
    // Samples read texel i from i - 0.5 to i + 1.5; an edge texel also stands for those past it.
    const auto from = [](int i, float lo) {
        // Texel 5 as the lowest visible one gives 4.25, and as the highest one 6.75, each limited
        // to the area. The texture's outermost texels keep the area's own bound, since samples
        // beyond the edge read them too.
        return i == 0 ? lo : std::max(lo, static_cast<float>(i) - 0.5f - kSlack);
    };
    const auto to = [](int i, int size, float hi) {
        return i == size - 1 ? hi : std::min(hi, static_cast<float>(i) + 1.5f + kSlack);
    };
    const float left = from(x0, area.xMin());
    const float bottom = from(y0, area.yMin());
    const float right = to(x1, width, area.xMax());
    const float top = to(y1, height, area.yMax());
    if (right <= left || top <= bottom)
        return nothing;
    return {left, bottom, right - left, top - bottom};
}

}  // namespace facet::engine
