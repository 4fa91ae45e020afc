#pragma once
// An interface picture: a sprite (or plain colour without one) stretched over the element's
// rectangle, optionally keeping the sprite's proportions, sliced in nine so that the sprite's
// border (rounded corners) keeps its size while the rest stretches, or only partly shown
// through a fill amount (a bar or a clock sweep), as gauges and progress bars use. Where its
// texture shows nothing or one colour, it is not sampled (sprite_texels.h).

#include <span>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite_texels.h"

namespace facet::engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled, Sliced };

    Image() = default;
    Image(const Image&) = default;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    // Sliced: rectangle units per sprite pixel of the border (2: corners twice the art's size).
    float borderScale() const { return borderScale_; }
    void SetBorderScale(float scale);

    FillMethod fillMethod() const { return fill_.method; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fill_.origin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool clockwise);
    float fillAmount() const { return fill_.amount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    const Texture* mainTexture() const override;
    bool SetAnimatedProperty(std::string_view property, std::span<const float> value) override;

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override;

  private:
    void PopulateSliced(UiMesh& mesh, const Rect& area, const Rect& uv);
    void PopulateVisiblePart(UiMesh& mesh, const Rect& area);

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float borderScale_ = 1.0f;
    FillSettings fill_;
    SpriteTexels texels_;
};

}  // namespace facet::engine
