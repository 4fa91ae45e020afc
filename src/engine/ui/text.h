#pragma once
// An interface text: a string (with the small markup of rich_text.h) laid out in the element's
// rectangle with the interface font. Setting the same string again costs nothing; the glyph
// quads are rebuilt only when the string, a setting, the rectangle, the on-screen size or the
// glyph atlas changed. Best fit shrinks the font size (between a minimum and a maximum) until
// the text fits its rectangle.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace facet::engine {

class Text : public Graphic {
  public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // The interface font unless another is given; null draws nothing.
    const FontPtr& font() const { return font_; }
    void SetFont(FontPtr font);

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return bestFitMin_; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMinSize(int size);
    void SetResizeTextMaxSize(int size);

    // Size the text needs: the widest line unwrapped, and the height wrapped at the current
    // width. Layout groups and game code read these.
    float preferredWidth();
    float preferredHeight();
    // The font size the last layout used (best fit may have chosen a smaller one).
    int usedFontSize() const { return usedSize_; }
    // What the last layout came to: its widest line, height and lines, and whether it fit.
    const TextLayoutResult& laidOut() const { return laidOut_; }

    const Texture* mainTexture() const override;

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool NeedsRebuild() const override;

  private:
    TextLayoutSettings SettingsFor(const Rect& rect, int size) const;
    float ScreenPixelsPerUnit() const;

    std::string text_;
    FontPtr font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;

    TextLayout layout_;
    int usedSize_ = 14;
    TextLayoutResult laidOut_;
    float builtPixelsPerUnit_ = 0.0f;
    uint64_t builtAtlasGeneration_ = 0;
};

}  // namespace facet::engine
