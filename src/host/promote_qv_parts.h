#pragma once
// The interface elements the cross-promotion widget fills, as small interfaces: the icon image
// and the text line. The Forwarding* adapters serve any element class with the same calls (the
// interface's Image and Text).

#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace facet {

class PromoIcon {
  public:
    virtual ~PromoIcon() = default;
    virtual void SetSprite(engine::SpritePtr sprite) = 0;
};

class PromoText {
  public:
    virtual ~PromoText() = default;
    virtual void SetText(std::string_view text) = 0;
};

template <typename Image>
class ForwardingPromoIcon : public PromoIcon {
  public:
    explicit ForwardingPromoIcon(Image& image) : image_(image) {}
    void SetSprite(engine::SpritePtr sprite) override { image_.SetSprite(std::move(sprite)); }

  private:
    Image& image_;
};

template <typename Text>
class ForwardingPromoText : public PromoText {
  public:
    explicit ForwardingPromoText(Text& text) : text_(text) {}
    void SetText(std::string_view text) override { text_.SetText(text); }

  private:
    Text& text_;
};

}  // namespace facet
