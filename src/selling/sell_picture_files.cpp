// The PNG files the sell screen writes: the sold picture's icon and the share image, both read
// back from the picture icon camera's render target.

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "selling/png_file.h"
#include "selling/sell_picture.h"
#include "ui/hud.h"
#include "ui/ui_sprites.h"

namespace facet {
namespace {

const engine::RenderTexture* IconTarget() {
    HUD* hud = HUD::Instance();
    if (!hud || !hud->PicturesIconCamera || !hud->PicturesIconCamera->targetTexture)
        return nullptr;
    return hud->PicturesIconCamera->targetTexture.get();
}

bool Write(const std::string& path, const engine::Texture& texture) {
    const engine::PngResult result = WritePngAtomically(path, texture);
    if (!result)
        engine::Log::Error("{}", result.error);
    return result.ok;
}

// Copies the columns of `strip` that fit into `dst`, its row 0 at row `y`.
void CopyStrip(const engine::Texture& strip, engine::Texture& dst, int y) {
    for (int j = 0; j < strip.height(); ++j)
        for (int i = 0; i < strip.width() && i < dst.width(); ++i)
            if (y + j >= 0 && y + j < dst.height())
                dst.SetPixel(i, y + j, strip.GetPixel(i, j));
}

}  // namespace

bool SellPicture::SaveCurrentPictureIcon(const std::string& path) {
    engine::Log::Info("{}", path);
    // Headless nothing is drawn: a blank icon written now would stand in the chapters screen
    // for good, where a missing one leaves the cell's own picture until the next sale.
    if (!engine::Graphics::backend().drawsPixels()) {
        engine::Log::Info("{}: not saved, nothing is drawn without a renderer", path);
        return false;
    }
    const engine::RenderTexture* target = IconTarget();
    if (!target) {
        engine::Log::Error("{}: no picture icon camera with a render target", path);
        return false;
    }
    engine::Texture icon(target->width(), target->height());
    target->ReadPixels(icon, 0, 0);
    return Write(path, icon);
}

bool SellPicture::SaveSharePicture(PolyPicture* /*pic*/, const std::string& path,
                                   float /*heightOffsetK*/, float /*reduceSizeK*/) {
    const engine::RenderTexture* target = IconTarget();
    if (!target) {
        engine::Log::Error("{}: no picture icon camera with a render target", path);
        return false;
    }
    const engine::TexturePtr top = LoadUiTexture("share_top");
    const engine::TexturePtr bottom = LoadUiTexture("share_bottom");
    const int topHeight = top ? top->height() : 0;
    const int bottomHeight = bottom ? bottom->height() : 0;
    const int w = target->width();
    const int h = target->height();
    engine::Texture image(w, h + topHeight + bottomHeight);
    target->ReadPixels(image, 0, bottomHeight);
    if (bottom)
        CopyStrip(*bottom, image, 0);
    if (top)
        CopyStrip(*top, image, bottomHeight + h);
    return Write(path, image);
}

}  // namespace facet
