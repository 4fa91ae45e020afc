/*
 * Keeps a text's settings and turns them into glyph quads when the mesh is populated. Setters only
 * store a value and mark the vertices dirty; OnPopulateMesh then picks the font size, lays the
 * text out and records the scale and atlas generation it used. NeedsRebuild compares those two
 * records with the present, catching changes that no setter sees. Drawing, best-fit probes and
 * preferred sizes all go through the one layout_ object, and passing it no mesh means measuring
 * only.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {

Text::Text() : font_(Font::Default()) {}

// Leaves out the last layout result and the recorded scale and atlas generation, because they
// describe a mesh that the copy has not built.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      bestFit_(other.bestFit_),
      bestFitMin_(other.bestFitMin_),
      bestFitMax_(other.bestFitMax_),
      usedSize_(other.usedSize_) {}

void Text::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_.assign(text);
    SetVerticesDirty();
}

void Text::SetFont(FontPtr font) {
    if (font != font_) {
        font_ = std::move(font);
        SetVerticesDirty();
    }
}

void Text::SetFontSize(int size) {
    // Clamped before it is stored, so a size of 0 becomes 1 and anything too large becomes
    // Font::kMaxPixelSize.
    size = std::clamp(size, 1, Font::kMaxPixelSize);
    SetAndDirty(fontSize_, size);
}

void Text::SetAlignment(TextAnchor a) {
    SetAndDirty(alignment_, a);
}

void Text::SetLineSpacing(float s) {
    SetAndDirty(lineSpacing_, s);
}

void Text::SetSupportRichText(bool on) {
    SetAndDirty(richText_, on);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    SetAndDirty(horizontal_, m);
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    SetAndDirty(vertical_, m);
}

void Text::SetResizeTextForBestFit(bool on) {
    SetAndDirty(bestFit_, on);
}

void Text::SetResizeTextMinSize(int size) {
    size = std::clamp(size, 1, Font::kMaxPixelSize);
    SetAndDirty(bestFitMin_, size);
}

void Text::SetResizeTextMaxSize(int size) {
    size = std::clamp(size, 1, Font::kMaxPixelSize);
    SetAndDirty(bestFitMax_, size);
}

const Texture* Text::mainTexture() const {
    return font_ ? font_->atlas().texture().get() : nullptr;
}

float Text::ScreenPixelsPerUnit() const {
    const Node* n = node();
    if (n == nullptr)
        return 1.0f;
    // Only the vertical scale counts, with its sign dropped so that a mirrored node works too. A
    // scale near zero falls back to 1 instead of asking for glyphs of no size.
    const float s = std::fabs(n->lossyScale().y);
    return s > 1e-4f ? s : 1.0f;
}

TextLayoutSettings Text::SettingsFor(const Rect& rect, int size) const {
    TextLayoutSettings s;
    s.fontSize = static_cast<float>(size);
    s.color = color();
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.horizontalOverflow = horizontal_;
    s.verticalOverflow = vertical_;
    s.richText = richText_;
    s.pixelsPerUnit = ScreenPixelsPerUnit();
    s.rect = rect;
    return s;
}

// Without a font there is nothing that could go stale. The small tolerance on the scale keeps
// float noise from causing rebuilds.
bool Text::NeedsRebuild() const {
    if (!font_)
        return false;
    return font_->atlas().generation() != builtAtlasGeneration_ ||
           std::fabs(ScreenPixelsPerUnit() - builtPixelsPerUnit_) > 1e-4f;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    builtPixelsPerUnit_ = ScreenPixelsPerUnit();
    usedSize_ = fontSize_;
    laidOut_ = {};
    if (!font_ || text_.empty()) {
        // Recorded even though nothing is laid out; otherwise NeedsRebuild would keep reporting a
        // changed atlas for an empty text.
        builtAtlasGeneration_ = font_ ? font_->atlas().generation() : 0;
        return;
    }
    if (bestFit_) {
        // The largest size in [min, max] whose lines fit the rectangle both ways, whatever the
        // overflow modes; the minimum when none does.
        int lo = std::min(bestFitMin_, bestFitMax_);
        // Taking the smaller and larger of the two allows the limits to be set in either order.
        int hi = std::max(bestFitMin_, bestFitMax_);
        int best = lo;
        constexpr float kSlack = 0.5f;
        // Halves the range on the premise that if a size fits, smaller ones do too. For 10 to 40
        // it tries 25 first; if that fits it goes on with 26 to 40 and tries 33, otherwise with 10
        // to 24.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            TextLayoutSettings probe = SettingsFor(rect, mid);
            // Keeps truncation out of the probe, so that the height reflects the whole text.
            probe.verticalOverflow = VerticalWrapMode::Overflow;
            const TextLayoutResult r = layout_.Build(text_, probe, *font_, nullptr);
            if (r.width <= rect.width + kSlack && r.height <= rect.height + kSlack) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        usedSize_ = best;
    }
    // Placing glyphs may grow the atlas, which moves every glyph's texture coordinates: build
    // again on the grown atlas (the glyphs are all in it by then).
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Read after the best-fit probes and before the build, so a difference afterwards means
        // that this build itself changed the atlas.
        const uint64_t generation = font_->atlas().generation();
        // Drops the quads of an earlier attempt, whose texture coordinates may no longer match the
        // atlas.
        mesh.Clear();
        laidOut_ = layout_.Build(text_, SettingsFor(rect, usedSize_), *font_, &mesh);
        builtAtlasGeneration_ = font_->atlas().generation();
        if (builtAtlasGeneration_ == generation)
            break;
    }
}

// Measures at the set font size, not at the one best fit chose, and leaves laidOut_ and usedSize_
// alone. The empty rectangle does no harm because horizontal overflow turns wrapping off.
float Text::preferredWidth() {
    if (!font_ || text_.empty())
        return 0.0f;
    TextLayoutSettings s = SettingsFor({0, 0, 0, 0}, fontSize_);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return layout_.Build(text_, s, *font_, nullptr).width;
}

float Text::preferredHeight() {
    if (!font_ || text_.empty())
        return 0.0f;
    const RectTransform* rt = rectTransform();
    // Keeps the horizontal mode as set, so lines wrap at the current width only in Wrap mode. The
    // width must therefore be settled before this is read.
    TextLayoutSettings s = SettingsFor(rt != nullptr ? rt->rect() : Rect{}, fontSize_);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return layout_.Build(text_, s, *font_, nullptr).height;
}

}  // namespace facet::engine
