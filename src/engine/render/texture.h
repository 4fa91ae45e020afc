#pragma once
// A 2D image as plain CPU pixels (RGBA, 8 bits a channel, rows from the bottom up as GL reads
// them). Like Mesh, it only holds data: a renderer uploads it and uploads again when `version()`
// moved on. Textures are shared through shared_ptr by sprites, materials and the glyph atlas.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/content_version.h"

namespace facet::engine {

class Texture {
  public:
    enum class Filter { Linear, Nearest };

    Texture() = default;
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    // A texture of this size with no CPU pixels at all, standing for pixels that live only on
    // the GPU (a render target's): reading a pixel gives what reading past the edge gives, writing
    // does nothing, and a renderer draws it as it draws an empty texture.
    static std::shared_ptr<Texture> StandIn(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major, row 0 at the bottom; empty for a stand-in.
    const std::vector<Color32>& pixels() const {
        if (released_)
            Reload();
        return pixels_;
    }
    bool hasPixels() const { return released_ || !pixels_.empty(); }

    // Where the current pixels can be made again (decoding the packaged file they came from).
    // With a source, the CPU copy may go once a renderer holds its own (ReleasePixels): an
    // interface image is drawn far more often than its pixels are read, and the copy doubles
    // its memory. Reading pixels after that makes them again, unchanged (version() stays), and
    // keeps them from then on; changing them forgets the source.
    using PixelSource = std::function<std::vector<Color32>()>;
    void SetPixelSource(PixelSource source) { source_ = std::move(source); }
    bool reloadable() const { return static_cast<bool>(source_); }
    // Drops the CPU copy if the texture has a source; const because the pixels stay the same,
    // only where they are held changes.
    void ReleasePixels() const;

    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Copies a w × h block (row-major, bottom row first) to (x, y); parts outside are clipped.
    void SetPixels(int x, int y, int w, int h, std::span<const Color32> block);
    void SetAllPixels(std::span<const Color32> pixels);
    // Marks pixel changes made through MutablePixels().
    std::vector<Color32>& MutablePixels() {
        TakeOwnPixels();
        version_ = NextContentVersion();
        return pixels_;
    }

    Filter filter() const { return filter_; }
    void SetFilter(Filter f) {
        filter_ = f;
        version_ = NextContentVersion();
    }
    bool mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on) {
        mipmaps_ = on;
        version_ = NextContentVersion();
    }

    uint64_t version() const { return version_; }

  private:
    // Makes the released pixels again from the source.
    void Reload() const;
    // The pixels are about to change: they are here and no longer the source's.
    void TakeOwnPixels();

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<Color32> pixels_;
    mutable bool released_ = false;
    mutable PixelSource source_;
    Filter filter_ = Filter::Linear;
    bool mipmaps_ = false;
    uint64_t version_ = NextContentVersion();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace facet::engine
