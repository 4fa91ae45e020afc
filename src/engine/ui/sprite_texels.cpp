#include "engine/ui/sprite_texels.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/ui/texel_scan.h"

namespace facet::engine {
namespace {

// The smallest inset from an edge, in whole texels short of `border`, from which the band up
// to the border (`band(inset)`) reads one colour, and that colour; the border itself and no
// colour when none does. A band that reads one colour from some inset on does so from every
// larger one, so halving finds it.
template <typename Band>
std::pair<float, std::optional<Color32>> PlainInset(const Texture& texture, float border,
                                                    Band band) {
    const int candidates = static_cast<int>(std::ceil(border));
    int lo = 0;
    int hi = candidates;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (PlainColourUnder(texture, band(static_cast<float>(mid))))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == candidates)
        return {border, std::nullopt};
    return {static_cast<float>(lo), PlainColourUnder(texture, band(static_cast<float>(lo)))};
}

}  // namespace

void SpriteTexels::Follow(const Sprite& sprite) {
    const Key key{sprite.texture.get(), sprite.texture->version(), sprite.rect, sprite.border};
    if (key == key_)
        return;
    key_ = key;
    visible_.reset();
    sliced_.reset();
}

const SpriteTexels::Visible& SpriteTexels::VisibleOf(const Sprite& sprite) {
    Follow(sprite);
    if (!visible_) {
        const Texture& texture = *sprite.texture;
        const Rect part = VisiblePartOf(texture, sprite.rect);
        visible_ = Visible{part, PlainColourUnder(texture, part)};
    }
    return *visible_;
}

const SpriteTexels::Sliced& SpriteTexels::SlicedOf(const Sprite& sprite) {
    Follow(sprite);
    if (sliced_)
        return *sliced_;
    const Texture& texture = *sprite.texture;
    const Rect& s = sprite.rect;
    const SpriteBorder& b = sprite.border;
    // The border bands along the stretched middle, from an inset to the border.
    const float middleWidth = s.width - b.left - b.right;
    const float middleHeight = s.height - b.bottom - b.top;
    Sliced sliced;
    std::tie(sliced.inner.left, sliced.bands[0]) = PlainInset(texture, b.left, [&](float p) {
        return Rect{s.x + p, s.y + b.bottom, b.left - p, middleHeight};
    });
    std::tie(sliced.inner.bottom, sliced.bands[1]) = PlainInset(texture, b.bottom, [&](float p) {
        return Rect{s.x + b.left, s.y + p, middleWidth, b.bottom - p};
    });
    std::tie(sliced.inner.right, sliced.bands[2]) = PlainInset(texture, b.right, [&](float p) {
        return Rect{s.xMax() - b.right, s.y + b.bottom, b.right - p, middleHeight};
    });
    std::tie(sliced.inner.top, sliced.bands[3]) = PlainInset(texture, b.top, [&](float p) {
        return Rect{s.x + b.left, s.yMax() - b.top, middleWidth, b.top - p};
    });
    sliced.middle =
        PlainColourUnder(texture, {s.x + b.left, s.y + b.bottom, middleWidth, middleHeight});
    sliced_ = sliced;
    return *sliced_;
}

}  // namespace facet::engine
