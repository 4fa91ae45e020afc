#pragma once
// An offscreen image a camera draws into (the picture icon camera, the effects camera). It lives
// on the GPU; `texture()` is the texture that stands for it in materials and the interface, so an
// interface image can show what the camera sees without a copy. ReadPixels brings the pixels back
// to the CPU (for PNG icons and share images); without a GPU (headless) they read back blank.

#include <memory>

#include "engine/render/texture.h"

namespace facet::engine {

class RenderTexture {
  public:
    RenderTexture(int width, int height, bool depthBuffer = true);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepth() const { return depth_; }
    const TexturePtr& texture() const { return texture_; }

    // Copies the whole target into `dst` with its lower-left corner at (dstX, dstY); what falls
    // outside `dst` is dropped. False when the renderer could not read it.
    bool ReadPixels(Texture& dst, int dstX = 0, int dstY = 0) const;

  private:
    int width_;
    int height_;
    bool depth_;
    TexturePtr texture_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace facet::engine
