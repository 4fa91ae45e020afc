/*
 * Makes small copies of pictures by averaging blocks of source pixels. Load reads a file and
 * passes it to Shrunk only when it is too large. Shrunk picks a target size, then splits the
 * source into one block per target pixel, the blocks meeting without gap or overlap.
 */
#include "ui/chapters/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/common/ui_sprites.h"

namespace facet::thumbnail {
namespace {

// The first source index of destination index `i` of `to` across a side of `from`.
int SourceStart(int i, int from, int to) {
    // The product is taken in 64 bits so that a large side cannot overflow. For 10 pixels onto 4
    // the starts are 0, 2, 5 and 7, and index 4 gives 10, the end of the last block.
    return static_cast<int>(static_cast<int64_t>(i) * from / to);
}

}  // namespace

engine::Texture Shrunk(const engine::Texture& source, int pixels) {
    const int w = source.width();
    const int h = source.height();
    pixels = std::max(pixels, 1);
    if (w <= pixels && h <= pixels)
        return source;
    const float scale = static_cast<float>(pixels) / static_cast<float>(std::max(w, h));
    // The clamp keeps a thin side alive: 1000 by 2 at 170 pixels scales the height to 0.34, which
    // rounds to 0 and is raised to 1.
    const int dw = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) * scale)), 1, w);
    const int dh = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * scale)), 1, h);
    engine::Texture out(dw, dh);
    out.SetFilter(source.filter());
    const std::vector<engine::Color32>& in = source.pixels();
    std::vector<engine::Color32>& dst = out.MutablePixels();
    for (int y = 0; y < dh; ++y) {
        const int y0 = SourceStart(y, h, dh);
        const int y1 = std::max(SourceStart(y + 1, h, dh), y0 + 1);
        for (int x = 0; x < dw; ++x) {
            const int x0 = SourceStart(x, w, dw);
            const int x1 = std::max(SourceStart(x + 1, w, dw), x0 + 1);
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const engine::Color32 c = in[static_cast<size_t>(sy) * w + sx];
                    r += static_cast<uint64_t>(c.r) * c.a;
                    g += static_cast<uint64_t>(c.g) * c.a;
                    b += static_cast<uint64_t>(c.b) * c.a;
                    a += c.a;
                }
            const auto count = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
            engine::Color32 c{0, 0, 0, 0};
            if (a > 0) {
                // Colour is divided by the summed alpha, alpha by the pixel count, each with half
                // the divisor added to round to nearest. An opaque red of 200 beside a transparent
                // pixel gives red 51000 / 255 = 200 and alpha 256 / 2 = 128.
                c.r = static_cast<uint8_t>((r + a / 2) / a);
                c.g = static_cast<uint8_t>((g + a / 2) / a);
                c.b = static_cast<uint8_t>((b + a / 2) / a);
                c.a = static_cast<uint8_t>((a + count / 2) / count);
            }
            dst[static_cast<size_t>(y) * dw + x] = c;
        }
    }
    return out;
}

engine::TexturePtr Load(const std::filesystem::path& file, int pixels) {
    engine::TexturePtr full = LoadDiskTexture(file);
    if (full == nullptr)
        return nullptr;
    if (full->width() <= pixels && full->height() <= pixels)
        return full;
    return std::make_shared<engine::Texture>(Shrunk(*full, pixels));
}

}  // namespace facet::thumbnail
