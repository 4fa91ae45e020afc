#include "engine/render/texture.h"

#include <algorithm>

namespace facet::engine {

Texture::Texture(int width, int height, Color32 fill) {
    Resize(width, height, fill);
}

std::shared_ptr<Texture> Texture::StandIn(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    return t;
}

void Texture::ReleasePixels() const {
    if (!source_ || released_)
        return;
    std::vector<Color32>().swap(pixels_);
    released_ = true;
}

void Texture::Reload() const {
    released_ = false;
    pixels_ = source_();
    // Needed again after they went: from now on they stay, so that pixels read again and again
    // (a colour taken from an image each frame) cost one more decoding, not one a frame.
    source_ = nullptr;
    // A source that cannot make them again (it never should) leaves a blank of the right size
    // rather than a texture whose pixels do not match its size.
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (pixels_.size() != count)
        pixels_.assign(count, Color32{0, 0, 0, 0});
}

void Texture::TakeOwnPixels() {
    if (released_)
        Reload();
    source_ = nullptr;
}

void Texture::Resize(int width, int height, Color32 fill) {
    source_ = nullptr;
    released_ = false;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    version_ = NextContentVersion();
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !hasPixels())
        return {};
    return pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !hasPixels())
        return;
    TakeOwnPixels();
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    version_ = NextContentVersion();
}

void Texture::SetPixels(int x, int y, int w, int h, std::span<const Color32> block) {
    if (w <= 0 || h <= 0 || block.size() < static_cast<size_t>(w) * static_cast<size_t>(h) ||
        !hasPixels())
        return;
    TakeOwnPixels();
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_)
            continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_)
                continue;
            pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) +
                    static_cast<size_t>(tx)] =
                block[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
        }
    }
    version_ = NextContentVersion();
}

void Texture::SetAllPixels(std::span<const Color32> pixels) {
    TakeOwnPixels();
    if (pixels.size() != pixels_.size())
        return;
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    version_ = NextContentVersion();
}

}  // namespace facet::engine
