#pragma once
// One texture that collects rasterised glyphs in shelves (rows of equal-ish height). When it is
// full it grows taller, up to a limit; past the limit it starts over empty. Either change moves
// `generation()` on, which tells every text to rebuild its quads.
//
// It starts a quarter of its width tall: the whole interface in either language fills about 200
// rows, and each row left empty costs its pixels twice (here and in the renderer's copy).
// Growing keeps every glyph where it is and doubles the height, so the texture coordinates only
// halve, exactly, and what is drawn stays the same to the last bit.

#include <cstdint>

#include "engine/core/rect.h"
#include "engine/render/texture.h"

namespace facet::engine {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int width = 1024, int initialHeight = 256, int maxHeight = 4096);

    // Finds room for a w × h block and returns its pixel rectangle, or false when the block can
    // never fit. May grow or clear the atlas (see above).
    bool Allocate(int w, int h, int& x, int& y);
    // Copies an 8-bit coverage block (rows top-down, as rasterisers give them) into the atlas.
    void WriteCoverage(int x, int y, int w, int h, const unsigned char* rows, int pitch);

    const TexturePtr& texture() const { return texture_; }
    uint64_t generation() const { return generation_; }
    // Times the atlas started over empty: every glyph placed before is gone.
    uint64_t clears() const { return clears_; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }

    static constexpr int kPadding = 1;

  private:
    void Grow();
    void Clear();

    TexturePtr texture_;
    int maxHeight_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t generation_ = 0;
    uint64_t clears_ = 0;
};

}  // namespace facet::engine
