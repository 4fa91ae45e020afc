/*
 * Counts interface draws, one per command, and answers pixel reads with blank pixels.
 */
#include "engine/render/null_backend.h"

#include <vector>

#include "engine/render/graphics.h"

namespace facet::engine {

void NullBackend::DrawInterface(const UiDrawList& list) {
    for (size_t i = 0; i < list.commands.size(); ++i)
        stats_.CountUiDraw();
}

bool NullBackend::ReadPixels(const RenderTexture* source, Texture& dst, int dstX, int dstY) {
    // A null source stands for the screen, so its size comes from Graphics.
    const int w = source ? source->width() : Graphics::screenWidth();
    const int h = source ? source->height() : Graphics::screenHeight();
    const std::vector<Color32> blank(static_cast<size_t>(w) * static_cast<size_t>(h),
                                     Color32{0, 0, 0, 0});
    // Pixels are really written, so dst does not keep old contents.
    dst.SetPixels(dstX, dstY, w, h, blank);
    return true;
}

}  // namespace facet::engine
