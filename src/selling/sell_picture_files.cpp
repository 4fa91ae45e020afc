// The PNG files the sell screen writes: the sold picture's icon and the share image, both read
// back from the picture icon camera's render target.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png.h"
#include "engine/render/png_file_writer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "selling/sell_picture.h"
#include "ui/chapters/thumbnail.h"
#include "ui/common/ui_sprites.h"
#include "ui/hud/hud.h"

namespace facet {
namespace {

const engine::RenderTexture* IconTarget() {
    HUD* hud = HUD::Instance();
    if (!hud || !hud->PicturesIconCamera || !hud->PicturesIconCamera->targetTexture)
        return nullptr;
    return hud->PicturesIconCamera->targetTexture.get();
}

bool Write(const std::string& path, const engine::Texture& texture) {
    const engine::PngResult result = engine::WritePngFileAtomically(path, texture);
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

// The picture camera clears to transparent so that icons sit on any cell. A shared image goes to
// programs that show transparency as white or black, so it gets the scene's own background.
void PutOnBackground(engine::Texture& image, int y0, int rows) {
    const engine::Camera* main = engine::Camera::main();
    const engine::Color bg = main ? main->backgroundColor : engine::Color::White();
    const auto channel = [](float v) {
        return static_cast<float>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    };
    const float br = channel(bg.r), bgG = channel(bg.g), bb = channel(bg.b);
    for (int y = y0; y < y0 + rows && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Color32 c = image.GetPixel(x, y);
            const float a = static_cast<float>(c.a) / 255.0f;
            const auto mix = [a](unsigned char front, float back) {
                return static_cast<unsigned char>(
                    std::lround(static_cast<float>(front) * a + back * (1.0f - a)));
            };
            image.SetPixel(x, y, {mix(c.r, br), mix(c.g, bgG), mix(c.b, bb), 255});
        }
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
    if (!target->ReadPixels(icon, 0, 0)) {
        engine::Log::Error("{}: the picture icon camera's image could not be read", path);
        return false;
    }
    // Shrunk to the size a chapters cell shows it, encoded and written off the frame of the
    // sale; whoever reads the file first waits for it.
    engine::PngFileWriter::Instance().Submit(path, std::move(icon), [](engine::Texture full) {
        return thumbnail::Shrunk(full, thumbnail::kStoredPixels);
    });
    return true;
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
    PutOnBackground(image, bottomHeight, h);
    if (bottom)
        CopyStrip(*bottom, image, 0);
    if (top)
        CopyStrip(*top, image, bottomHeight + h);
    return Write(path, image);
}

}  // namespace facet
