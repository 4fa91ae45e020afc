/*
 * Turns a sprite and its display settings into vertices. The setters mark the mesh dirty, and the
 * next GetMesh calls OnPopulateMesh, which converts the sprite's pixel rectangle to texture
 * coordinates, fits the area and hands over to the filled, sliced or visible-part path. The last
 * two ask texels_ which parts of the sprite are one colour, so that those become plain quads.
 */
#include "engine/ui/image.h"

#include "engine/core/mathf.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {
namespace {

// A texel as the shader reads it.
Color ToColor(Color32 c) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(c.r) * k, static_cast<float>(c.g) * k, static_cast<float>(c.b) * k,
            static_cast<float>(c.a) * k};
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    // Compares the pointers, not the pictures: changing the same sprite in place and setting it
    // again does not mark the mesh dirty.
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
    // Both anchors go to one point first, so that the size delta is the whole size and not an
    // addition to a stretched span.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite_->rect.size());
}

const Texture* Image::mainTexture() const {
    return sprite_ ? sprite_->texture.get() : nullptr;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    Rect uv{0, 0, 1, 1};
    Rect area = rect;
    // Guards the divisions by the texture's size and every later use of the sprite. An image that
    // fails it is drawn as a quad in its own colour.
    const bool textured = sprite_ && sprite_->texture && sprite_->texture->width() > 0 &&
                          sprite_->texture->height() > 0;
    if (textured) {
        const float tw = static_cast<float>(sprite_->texture->width());
        const float th = static_cast<float>(sprite_->texture->height());
        const Rect& s = sprite_->rect;
        // Pixels become shares of the texture: a sprite at x 64, 32 wide, in a texture 256 wide
        // gets 0.25 and 0.125.
        uv = {s.x / tw, s.y / th, s.width / tw, s.height / th};
        if (preserveAspect_ && s.height > 0.0f) {
            const RectTransform* rt = rectTransform();
            area = FitPreservingAspect(rect, s.width / s.height,
                                       rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f});
        }
    }
    // Filled comes first because it works with or without a texture. A sliced image whose sprite
    // has no border falls through to the visible-part path.
    if (type_ == Type::Filled) {
        AppendFilledImage(mesh, area, uv, color(), fill_);
    } else if (type_ == Type::Sliced && textured && !sprite_->border.empty()) {
        PopulateSliced(mesh, area, uv);
    } else if (textured) {
        PopulateVisiblePart(mesh, area);
    } else {
        AppendSimpleImage(mesh, area, uv, color());
    }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& area, const Rect& uv) {
    const SpriteBorder& b = sprite_->border;
    const float tw = static_cast<float>(sprite_->texture->width());
    const float th = static_cast<float>(sprite_->texture->height());
    const SpriteBorder uvBorder{b.left / tw, b.bottom / th, b.right / tw, b.top / th};
    // Scales only the rectangle side: a border of 12 pixels at scale 2 takes 24 units, yet still
    // covers 12 pixels of the texture.
    const float k = borderScale_;
    const SpriteTexels::Sliced& texels = texels_.SlicedOf(*sprite_);
    const SpriteBorder& in = texels.inner;
    SlicedPlainParts plain;
    // The inner limits go through the same two conversions as the border, so the rectangle and the
    // texture are cut at the same texel.
    plain.uvInner = {in.left / tw, in.bottom / th, in.right / tw, in.top / th};
    plain.inner = {in.left * k, in.bottom * k, in.right * k, in.top * k};
    if (texels.middle)
        plain.middle = ToColor(*texels.middle);
    // The index is the side as AppendSlicedImage reads it: 0 left, 1 bottom, 2 right, 3 top. A
    // band without a colour stays textured.
    for (size_t side = 0; side < plain.bands.size(); ++side) {
        if (const std::optional<Color32>& c = texels.bands[side])
            plain.bands[side] = ToColor(*c);
    }
    AppendSlicedImage(mesh, area, uv, uvBorder, {b.left * k, b.bottom * k, b.right * k, b.top * k},
                      color(), plain);
}

void Image::PopulateVisiblePart(UiMesh& mesh, const Rect& area) {
    // Only the part of the sprite that shows anything is drawn, and plainly when it is one
    // colour: the rest would blend in nothing.
    const SpriteTexels::Visible& visible = texels_.VisibleOf(*sprite_);
    const Rect& s = sprite_->rect;
    const Rect& v = visible.part;
    // A sprite that shows nothing adds no vertices, and the size checks protect the divisions
    // below.
    if (v.width <= 0.0f || v.height <= 0.0f || s.width <= 0.0f || s.height <= 0.0f)
        return;
    const float sx = area.width / s.width;
    const float sy = area.height / s.height;
    // The visible part is measured in texture pixels, hence the subtraction of the sprite's
    // corner. For a sprite 100 wide stretched to 200, a part 10 pixels in and 50 wide lands 20
    // units in and 100 wide.
    const Rect shown{area.x + (v.x - s.x) * sx, area.y + (v.y - s.y) * sy, v.width * sx,
                     v.height * sy};
    if (visible.plain) {
        // A plain quad samples no texture, so the texel's colour has to be multiplied in here.
        mesh.AddPlainQuad(shown, color() * ToColor(*visible.plain));
        return;
    }
    const float tw = static_cast<float>(sprite_->texture->width());
    const float th = static_cast<float>(sprite_->texture->height());
    AppendSimpleImage(mesh, shown, {v.x / tw, v.y / th, v.width / tw, v.height / th}, color());
}

bool Image::SetAnimatedProperty(std::string_view property, std::span<const float> value) {
    if (property == "fillAmount" && !value.empty()) {
        SetFillAmount(value[0]);
        return true;
    }
    return Graphic::SetAnimatedProperty(property, value);
}

}  // namespace facet::engine
