#pragma once
// A texture shown as it is over the element's rectangle (a camera's render target, a picture
// thumbnail), with the part of it to show given in 0..1 texture coordinates.

#include "engine/core/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace facet::engine {

class RawImage : public Graphic {
  public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture) {
        if (texture != texture_) {
            texture_ = std::move(texture);
            SetVerticesDirty();
        }
    }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r) {
        if (!(r == uvRect_)) {
            uvRect_ = r;
            SetVerticesDirty();
        }
    }

    const Texture* mainTexture() const override { return texture_.get(); }

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override {
        mesh.AddQuad(rect, uvRect_, color());
    }

  private:
    TexturePtr texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace facet::engine
