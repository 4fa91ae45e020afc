#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace facet::engine {
namespace {
constexpr Color32 kEmpty{255, 255, 255, 0};
}

GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : texture_(std::make_shared<Texture>(std::max(16, width), std::max(16, initialHeight), kEmpty)),
      maxHeight_(std::max(initialHeight, maxHeight)) {
    texture_->SetFilter(Texture::Filter::Linear);
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    const int pw = w + kPadding;
    const int ph = h + kPadding;
    if (pw > width() || ph + kPadding > maxHeight_)
        return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (shelfX_ + pw > width()) {  // next shelf
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        // A glyph keeps an empty row above it, as below it, also under the atlas's top edge:
        // there a sample just past its top would read its own last row instead, and how a
        // glyph looked would depend on how tall the atlas is so far.
        if (shelfY_ + ph + kPadding <= height()) {
            x = shelfX_ + kPadding;
            y = shelfY_ + kPadding;
            shelfX_ += pw;
            shelfHeight_ = std::max(shelfHeight_, ph);
            return true;
        }
        if (height() < maxHeight_)
            Grow();
        else
            Clear();
    }
    return false;
}

void GlyphAtlas::WriteCoverage(int x, int y, int w, int h, const unsigned char* rows, int pitch) {
    if (w <= 0 || h <= 0 || rows == nullptr)
        return;
    auto& pixels = texture_->MutablePixels();
    const int tw = width();
    for (int row = 0; row < h; ++row) {
        // Row 0 of the source is the glyph's top; the texture counts rows from the bottom.
        const int ty = y + (h - 1 - row);
        if (ty < 0 || ty >= height())
            continue;
        const unsigned char* src = rows + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= tw)
                continue;
            pixels[static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)] =
                Color32{255, 255, 255, src[col]};
        }
    }
}

void GlyphAtlas::Grow() {
    const int w = width();
    const int oldHeight = height();
    const int newHeight = std::min(maxHeight_, oldHeight * 2);
    // Rows count from the bottom, so the old rows keep their place and new rows go on top.
    std::vector<Color32> old = texture_->pixels();
    texture_->Resize(w, newHeight, kEmpty);
    auto& pixels = texture_->MutablePixels();
    std::copy(old.begin(), old.end(), pixels.begin());
    ++generation_;
}

void GlyphAtlas::Clear() {
    texture_->Resize(width(), height(), kEmpty);
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
    ++generation_;
    ++clears_;
}

}  // namespace facet::engine
