// The typeface through stb_truetype, for the browser build where FreeType is not at hand. It
// keeps FreeType's conventions so texts lay out alike: the pixel size is the em size, metrics
// are rounded to whole pixels (ascender up, descender down), bold is a synthetic thickening of
// about one twenty-fourth of the em, and coverage rows come top-down like FreeType's bitmaps.

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font.h"

namespace facet::engine {

struct Font::Library {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

constexpr const char* kDefaultFontFile = "wqy-microhei.ttc";
// Where the page's file system holds the packaged font: the same place as on Debian.
constexpr const char* kPackagedFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

uint64_t GlyphKey(char32_t cp, int pixelSize, bool bold) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(pixelSize) << 24) |
           (static_cast<uint64_t>(bold ? 1 : 0) << 40);
}

// FreeType's emboldening strength: a twenty-fourth of the em, at least a pixel.
int BoldPixels(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) / 24.0f)));
}

// Thickens coverage by `extra` pixels to the right and upwards (the block grows by as much).
std::vector<unsigned char> Embolden(const unsigned char* rows, int w, int h, int extra, int& outW,
                                    int& outH) {
    outW = w + extra;
    outH = h + extra;
    std::vector<unsigned char> out(static_cast<size_t>(outW) * static_cast<size_t>(outH), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char c =
                rows[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (c == 0)
                continue;
            for (int dy = 0; dy <= extra; ++dy) {
                for (int dx = 0; dx <= extra; ++dx) {
                    unsigned char& o =
                        out[static_cast<size_t>(y + extra - dy) * static_cast<size_t>(outW) +
                            static_cast<size_t>(x + dx)];
                    o = std::max(o, c);
                }
            }
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> Font::FindDefaultFontFile() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(kPackagedFontPath, ec))
        return std::string(kPackagedFontPath);
    return std::nullopt;
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        const auto file = FindDefaultFontFile();
        if (!file) {
            Log::Error(
                "Font: the interface font ({}) was not packaged with the page. Texts stay "
                "blank.",
                kDefaultFontFile);
            return std::shared_ptr<Font>();
        }
        std::string error;
        auto loaded = Load(*file, 0, error);
        if (!loaded)
            Log::Error("{}", error);
        return loaded;
    }();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    std::shared_ptr<Font> font(new Font());
    font->ft_ = std::make_unique<Library>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Font: " + path + " is missing or not a font file";
        return nullptr;
    }
    font->ft_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = font->ft_->bytes.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, faceIndex);
    if (font->ft_->bytes.size() < 12 || offset < 0 ||
        stbtt_InitFont(&font->ft_->info, data, offset) == 0) {
        error = "Font: " + path + " is missing or not a font file";
        return nullptr;
    }
    int length = 0;
    // Name id 1 is the family name; platform 3 (Windows), encoding 1 (Unicode), US English.
    if (const char* name = stbtt_GetFontNameString(&font->ft_->info, &length, 3, 1, 0x409, 1)) {
        // UTF-16 big-endian: keep the ASCII of it, as the family names we load are.
        for (int i = 1; i < length; i += 2)
            font->family_.push_back(name[i]);
    }
    return font;
}

Font::~Font() = default;

bool Font::SetPixelSize(int pixelSize) {
    currentPixelSize_ = pixelSize;
    return true;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end())
        return it->second;
    const float scale = stbtt_ScaleForMappingEmToPixels(&ft_->info, static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&ft_->info, &ascent, &descent, &lineGap);
    Metrics m;
    m.ascender = std::ceil(static_cast<float>(ascent) * scale);
    m.descender = std::floor(static_cast<float>(descent) * scale);
    m.lineHeight = std::round(static_cast<float>(ascent - descent + lineGap) * scale);
    metrics_.emplace(pixelSize, m);
    return m;
}

bool Font::HasCharacter(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&ft_->info, static_cast<int>(codepoint)) != 0;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (atlas_.clears() != atlasClears_) {  // the atlas started over: every placement is gone
        glyphs_.clear();
        atlasClears_ = atlas_.clears();
    }
    const uint64_t key = GlyphKey(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;

    Glyph g;
    const stbtt_fontinfo& info = ft_->info;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &leftBearing);
    g.advance = std::round(static_cast<float>(advance) * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0;
    int h = y1 - y0;
    g.bearingX = static_cast<float>(x0);
    g.bearingY = static_cast<float>(-y0);
    if (w > 0 && h > 0) {
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, scale, scale, index);
        if (bold) {
            const int extra = BoldPixels(pixelSize);
            int bw = 0;
            int bh = 0;
            coverage = Embolden(coverage.data(), w, h, extra, bw, bh);
            w = bw;
            h = bh;
            g.bearingY += static_cast<float>(extra);
            g.advance += static_cast<float>(extra);
        }
        int x = 0;
        int y = 0;
        if (atlas_.Allocate(w, h, x, y)) {
            if (atlas_.clears() != atlasClears_) {
                // Allocating started the atlas over; this glyph is the first of the new one.
                glyphs_.clear();
                atlasClears_ = atlas_.clears();
            }
            atlas_.WriteCoverage(x, y, w, h, coverage.data(), w);
            g.atlasX = x;
            g.atlasY = y;
            g.width = w;
            g.height = h;
        }
    } else if (bold) {
        g.advance += static_cast<float>(BoldPixels(pixelSize));
    }
    glyphs_.emplace(key, g);
    return g;
}

}  // namespace facet::engine
