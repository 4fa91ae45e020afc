/*
 * Turns a marked-up string into measured lines and, when a mesh is given, into textured quads.
 * Build runs the stages in a fixed order: PlaceChars parses the text and fetches a glyph and an
 * advance per character, BreakLines cuts that array into index ranges and has MeasureLine size
 * each one, then Build truncates, aligns and emits. The stages pass their data through styled_,
 * placed_ and lines_, which every call refills, so one object can serve many texts in turn but
 * holds only the latest.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace facet::engine {
namespace {

constexpr float kFitTolerance = 0.5f;  // canvas units of rounding slack before a line is "out"

// Spaces allow a break after them and are left out of a line's width at its end. A no-break space
// (U+00A0) is not listed, so it counts as a visible character and glues its neighbours together.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// A line may break on either side of these characters without a space. Emoji such as U+1F600 lie
// below the last range and so break only at spaces.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Closing punctuation stays on the line of the character it follows.
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U')':
        case U':':
        case U';':
        case U'%':
        case 0xFF0C:
        case 0x3002:
        case 0xFF01:
        case 0xFF1F:
        case 0x3001:
        case 0xFF1B:
        case 0xFF1A:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x201D:
        case 0x2019:
        case 0x300B:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Rounds to a whole pixel size and clamps it to the font's limits: size 14 at 1.5 pixels per unit
// asks for 21.
int PixelSizeFor(float size, float pixelsPerUnit) {
    const float px = std::round(size * std::max(pixelsPerUnit, 1e-3f));
    // Written as a negation so that a NaN size also ends here and never reaches the integer cast.
    if (!(px >= static_cast<float>(Font::kMinPixelSize)))
        return Font::kMinPixelSize;
    return std::min(static_cast<int>(px), Font::kMaxPixelSize);
}

// Fills placed_ with one entry per parsed character, line breaks included. Returns false when the
// atlas was cleared on the way, which leaves earlier entries with stale atlas positions.
bool TextLayout::PlaceChars(std::string_view text, const TextLayoutSettings& s, Font& font) {
    styled_.clear();
    ParseStyledText(text, s.fontSize, s.color, s.richText, styled_);
    placed_.clear();
    const uint64_t clears = font.atlas().clears();
    for (const StyledChar& ch : styled_) {
        Placed p;
        p.ch = ch;
        const int px = PixelSizeFor(ch.size, s.pixelsPerUnit);
        // Undoes the rounding of the pixel size. Size 14 at 1.3 pixels per unit is rasterised at
        // 18, not 18.2, so one glyph pixel is 14/18 of a unit and an advance of 9 pixels becomes 7
        // units.
        p.unitsPerPixel = ch.size / static_cast<float>(px);
        if (ch.codepoint != U'\n' && ch.codepoint != U'\r') {
            p.glyph = font.GetGlyph(ch.codepoint, px, ch.bold);
            p.advance = p.glyph.advance * p.unitsPerPixel;
        }
        placed_.push_back(p);
    }
    return font.atlas().clears() == clears;
}

// Spaces wait in `trailing` and join the width only once a visible character follows. Advances 5,
// 3 (space), 5, 3 (space) give 13, so right-aligned and centred lines ignore the spaces at their
// end, while leading ones count.
void TextLayout::MeasureLine(Line& line, const TextLayoutSettings& s, Font& font) {
    line.width = 0.0f;
    float trailing = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
    line.size = 0.0f;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Placed& p = placed_[i];
        line.size = std::max(line.size, p.ch.size);
        if (IsSpace(p.ch.codepoint)) {
            trailing += p.advance;
        } else {
            line.width += trailing + p.advance;
            trailing = 0.0f;
        }
        const int px = PixelSizeFor(p.ch.size, s.pixelsPerUnit);
        const Font::Metrics m = font.GetMetrics(px);
        // Ascent and height are maximised separately, so on a line of mixed sizes they may come
        // from different characters.
        ascent = std::max(ascent, m.ascender * p.unitsPerPixel);
        height = std::max(height, m.lineHeight * p.unitsPerPixel);
    }
    if (height <= 0.0f) {  // an empty line takes the height of the text's own size
        const int px = PixelSizeFor(s.fontSize, s.pixelsPerUnit);
        const float upp = s.fontSize / static_cast<float>(px);
        const Font::Metrics m = font.GetMetrics(px);
        ascent = m.ascender * upp;
        height = m.lineHeight * upp;
        line.size = s.fontSize;
    }
    line.ascent = ascent;
    line.lineHeight = height;
}

// Greedy breaking: characters are added until one no longer fits, then the line is cut at the last
// allowed break. An empty text gives no lines at all.
void TextLayout::BreakLines(const TextLayoutSettings& s, Font& font) {
    lines_.clear();
    const size_t n = placed_.size();
    if (n == 0)
        return;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.rect.width > 0.0f;
    // The small slack keeps a line whose advances add up to exactly the width from wrapping
    // through float rounding.
    const float maxWidth = s.rect.width + 1e-3f;
    const auto cp = [&](size_t i) { return placed_[i].ch.codepoint; };
    // Refusing a break before a space keeps spaces at the end of the line they follow, where
    // MeasureLine drops them from the width.
    const auto canBreakBefore = [&](size_t i) {
        if (i == 0)
            return false;
        const char32_t cur = cp(i);
        const char32_t prev = cp(i - 1);
        if (IsSpace(cur) || NoBreakBefore(cur))
            return false;
        return IsSpace(prev) || IsCjk(cur) || IsCjk(prev);
    };
    const auto push = [&](size_t begin, size_t end) {
        Line line;
        line.begin = begin;
        line.end = end;
        MeasureLine(line, s, font);
        lines_.push_back(line);
    };

    size_t begin = 0;
    size_t lastBreak = 0;  // 0: none on this line
    float x = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (cp(i) == U'\n') {
            push(begin, i);
            begin = i + 1;
            lastBreak = 0;
            x = 0.0f;
            continue;
        }
        if (i > begin && canBreakBefore(i))
            lastBreak = i;
        const float advance = placed_[i].advance;
        // Requiring i > begin gives each line at least one character, even in a rectangle narrower
        // than a glyph.
        if (wrap && i > begin && !IsSpace(cp(i)) && x + advance > maxWidth) {
            // Without an allowed break the word is split at i. With 10 units per character and a
            // width of 50, "aaa bbb" overflows at index 5 and is cut at 4, so the first line is
            // [0, 4).
            const size_t at = lastBreak > begin ? lastBreak : i;
            push(begin, at);
            begin = at;
            while (begin < i && IsSpace(cp(begin)))
                ++begin;
            x = 0.0f;
            lastBreak = 0;
            // The characters from the cut up to i move to the new line, so their width and break
            // positions are counted again from its start.
            for (size_t j = begin; j < i; ++j) {
                x += placed_[j].advance;
                if (j > begin && canBreakBefore(j))
                    lastBreak = j;
            }
            if (i > begin && canBreakBefore(i))
                lastBreak = i;
        }
        x += advance;
    }
    // Also pushes the empty line after a final "\n": "a\n" gives [0, 1) and [2, 2).
    push(begin, n);
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextLayoutSettings& s, Font& font,
                                   UiMesh* mesh) {
    // Should a glyph make the atlas start over, the glyphs placed before it are gone: place again.
    if (!PlaceChars(text, s, font))
        PlaceChars(text, s, font);
    BreakLines(s, font);

    TextLayoutResult result;
    result.lineCount = static_cast<int>(lines_.size());
    const float spacing = s.lineSpacing;
    float total = 0.0f;
    for (size_t i = 0; i < lines_.size(); ++i) {
        result.width = std::max(result.width, lines_[i].width);
        // Spacing scales the step to the next line but not the last line's height: two lines of 20
        // at spacing 1.5 make 50.
        total += i + 1 < lines_.size() ? lines_[i].lineHeight * spacing : lines_[i].lineHeight;
    }
    result.height = total;

    // Vertical truncation keeps the lines that fit: a line fits when its font size does (the
    // gap a font leaves above and below its letters may stick out), so a one-line label as high
    // as its font size shows.
    size_t visible = lines_.size();
    float visibleHeight = total;
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        visible = 0;
        float h = 0.0f;
        for (size_t i = 0; i < lines_.size(); ++i) {
            // With size 14, line height 18 and a rectangle 30 high, the second line would need 18
            // + 14 = 32, over 30.5, so one line shows. The first line that fails ends the search,
            // even if a smaller one follows.
            if (h + lines_[i].size > s.rect.height + kFitTolerance)
                break;
            const float bottom = h + lines_[i].lineHeight;
            visibleHeight = bottom;
            h += lines_[i].lineHeight * spacing;
            visible = i + 1;
        }
        if (visible == 0)
            visibleHeight = 0.0f;
    }
    result.visibleLineCount = static_cast<int>(visible);
    result.fits =
        visible == lines_.size() && (s.horizontalOverflow == HorizontalWrapMode::Overflow ||
                                     result.width <= s.rect.width + kFitTolerance);
    if (mesh == nullptr || visible == 0)
        return result;

    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, which gives column 2
    // and row 1.
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = s.rect.yMax();
    if (row == 1)
        top = s.rect.center().y + visibleHeight * 0.5f;
    else if (row == 2)
        top = s.rect.yMin() + visibleHeight;

    // Read only after all glyphs are placed, since placing them may change the atlas size that the
    // texture coordinates are divided by.
    const float atlasW = static_cast<float>(font.atlas().width());
    const float atlasH = static_cast<float>(font.atlas().height());
    float lineTop = top;
    for (size_t li = 0; li < visible; ++li) {
        const Line& line = lines_[li];
        const float baseline = lineTop - line.ascent;
        float penX = s.rect.xMin();
        if (column == 1)
            penX = s.rect.center().x - line.width * 0.5f;
        else if (column == 2)
            penX = s.rect.xMax() - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Placed& p = placed_[i];
            const Font::Glyph& g = p.glyph;
            // A glyph without a bitmap adds no quad, but the pen still moves on by its advance.
            if (g.width > 0 && g.height > 0) {
                const float u = p.unitsPerPixel;
                const float x0 = penX + g.bearingX * u;
                const float y1 = baseline + g.bearingY * u;
                const Rect quad{x0, y1 - static_cast<float>(g.height) * u,
                                static_cast<float>(g.width) * u, static_cast<float>(g.height) * u};
                const Rect uv{
                    static_cast<float>(g.atlasX) / atlasW, static_cast<float>(g.atlasY) / atlasH,
                    static_cast<float>(g.width) / atlasW, static_cast<float>(g.height) / atlasH};
                mesh->AddQuad(quad, uv, p.ch.color);
            }
            penX += p.advance;
        }
        lineTop -= line.lineHeight * spacing;
    }
    return result;
}

}  // namespace facet::engine
