#pragma once
// Lays a text out inside a rectangle: markup, line breaks ("\n", and wrapping between words or
// between Chinese characters), alignment to one of nine anchors, line spacing and vertical
// truncation; then writes one textured quad per visible glyph. Sizes are in canvas units;
// glyphs are rasterised at the size they take on screen (`pixelsPerUnit`), so texts stay sharp
// whatever the canvas scale.

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_mesh.h"

namespace facet::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
    float fontSize = 14.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float pixelsPerUnit = 1.0f;
    Rect rect;  // the text's rectangle in its own space
};

struct TextLayoutResult {
    float width = 0.0f;   // widest laid-out line
    float height = 0.0f;  // all lines, before truncation
    int lineCount = 0;
    int visibleLineCount = 0;
    // Every line is shown and no line is wider than the rectangle.
    bool fits = true;
};

class TextLayout {
  public:
    // Lays out `text`; appends the quads to `mesh` unless it is null (measuring only).
    TextLayoutResult Build(std::string_view text, const TextLayoutSettings& settings, Font& font,
                           UiMesh* mesh);

  private:
    struct Placed {
        StyledChar ch;
        Font::Glyph glyph;
        float unitsPerPixel = 1.0f;
        float advance = 0.0f;  // units
    };
    struct Line {
        size_t begin = 0, end = 0;  // chars [begin, end)
        float width = 0.0f;
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        float size = 0.0f;  // largest font size on the line
    };

    bool PlaceChars(std::string_view text, const TextLayoutSettings& s, Font& font);
    void BreakLines(const TextLayoutSettings& s, Font& font);
    void MeasureLine(Line& line, const TextLayoutSettings& s, Font& font);

    std::vector<StyledChar> styled_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
};

int PixelSizeFor(float size, float pixelsPerUnit);

}  // namespace facet::engine
