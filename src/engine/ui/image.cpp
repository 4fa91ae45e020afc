#include "engine/ui/image.h"

#include "engine/core/mathf.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    SetAndDirty(type_, t);
}

void Image::SetPreserveAspect(bool on) {
    SetAndDirty(preserveAspect_, on);
}

void Image::SetBorderScale(float scale) {
    SetAndDirty(borderScale_, scale);
}

void Image::SetFillMethod(FillMethod m) {
    SetAndDirty(fill_.method, m);
}

void Image::SetFillOrigin(int origin) {
    SetAndDirty(fill_.origin, origin);
}

void Image::SetFillClockwise(bool clockwise) {
    SetAndDirty(fill_.clockwise, clockwise);
}

void Image::SetFillAmount(float amount) {
    amount = Clamp01(amount);
    SetAndDirty(fill_.amount, amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !sprite_)
        return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite_->rect.size());
}

const Texture* Image::mainTexture() const {
    return sprite_ ? sprite_->texture.get() : nullptr;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    Rect uv{0, 0, 1, 1};
    Rect area = rect;
    if (sprite_ && sprite_->texture && sprite_->texture->width() > 0 &&
        sprite_->texture->height() > 0) {
        const float tw = static_cast<float>(sprite_->texture->width());
        const float th = static_cast<float>(sprite_->texture->height());
        const Rect& s = sprite_->rect;
        uv = {s.x / tw, s.y / th, s.width / tw, s.height / th};
        if (preserveAspect_ && s.height > 0.0f) {
            const RectTransform* rt = rectTransform();
            area = FitPreservingAspect(rect, s.width / s.height,
                                       rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f});
        }
    }
    if (type_ == Type::Filled) {
        AppendFilledImage(mesh, area, uv, color(), fill_);
    } else if (type_ == Type::Sliced && sprite_ && sprite_->texture &&
               sprite_->texture->width() > 0 && sprite_->texture->height() > 0 &&
               !sprite_->border.empty()) {
        const SpriteBorder& b = sprite_->border;
        const float tw = static_cast<float>(sprite_->texture->width());
        const float th = static_cast<float>(sprite_->texture->height());
        const SpriteBorder uvBorder{b.left / tw, b.bottom / th, b.right / tw, b.top / th};
        const float k = borderScale_;
        AppendSlicedImage(mesh, area, uv, uvBorder,
                          {b.left * k, b.bottom * k, b.right * k, b.top * k}, color());
    } else
        AppendSimpleImage(mesh, area, uv, color());
}

bool Image::SetAnimatedProperty(std::string_view property, std::span<const float> value) {
    if (property == "fillAmount" && !value.empty()) {
        SetFillAmount(value[0]);
        return true;
    }
    return Graphic::SetAnimatedProperty(property, value);
}

}  // namespace facet::engine
