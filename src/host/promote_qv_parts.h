#pragma once
// The parts of the scene the cross-promotion widget drives, as small interfaces: its animators
// (bool parameters, on/off), the icon image and the text line. The Forwarding* adapters serve
// any engine class with the same calls (the animator, the interface image and text).

#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace facet {

class PromoAnimator {
  public:
    virtual ~PromoAnimator() = default;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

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

template <typename Animator>
class ForwardingPromoAnimator : public PromoAnimator {
  public:
    explicit ForwardingPromoAnimator(Animator& animator) : animator_(animator) {}
    void SetBool(const std::string& name, bool value) override { animator_.SetBool(name, value); }
    void SetEnabled(bool enabled) override { animator_.SetEnabled(enabled); }

  private:
    Animator& animator_;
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
