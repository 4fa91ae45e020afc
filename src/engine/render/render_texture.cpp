#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/render/graphics.h"

namespace facet::engine {

RenderTexture::RenderTexture(int width, int height, bool depthBuffer)
    : width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      depth_(depthBuffer),
      // Its pixels are on the GPU only: a CPU copy would never be read (ReadPixels copies into
      // another texture) and cost four bytes a pixel for nothing.
      texture_(Texture::StandIn(width_, height_)) {}

RenderTexture::~RenderTexture() {
    Graphics::backend().ReleaseRenderTexture(*this);
}

bool RenderTexture::ReadPixels(Texture& dst, int dstX, int dstY) const {
    return Graphics::backend().ReadPixels(this, dst, dstX, dstY);
}

}  // namespace facet::engine
