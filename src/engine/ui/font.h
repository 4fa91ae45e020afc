#pragma once
// A typeface loaded with FreeType and the glyph atlas its texts draw from. Glyphs are rasterised
// on first use at the pixel size a text needs on screen, and kept until the atlas starts over.
//
// The game's interface font is WenQuanYi Micro Hei (Latin and Chinese), from the Debian package
// fonts-wqy-microhei; Default() finds it in the usual font folders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/ui/glyph_atlas.h"

namespace facet::engine {

class Font {
  public:
    struct Glyph {
        int atlasX = 0, atlasY = 0;  // lower-left pixel in the atlas
        int width = 0, height = 0;   // pixels; 0 for blank glyphs such as the space
        float bearingX = 0.0f;       // pen position to the bitmap's left edge, pixels
        float bearingY = 0.0f;       // baseline to the bitmap's top edge, pixels
        float advance = 0.0f;        // pixels
    };
    struct Metrics {
        float ascender = 0.0f;    // pixels above the baseline
        float descender = 0.0f;   // pixels below the baseline (negative)
        float lineHeight = 0.0f;  // baseline to baseline, pixels
    };

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;

    // Null and a message naming the file and the fault when it cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex, std::string& error);
    // The interface font's file, if installed.
    static std::optional<std::string> FindDefaultFontFile();
    // The interface font, loaded once; null (and one logged error) when it is not installed.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rasterises on first use. A character the face lacks draws the face's missing-glyph shape.
    Glyph GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics GetMetrics(int pixelSize);
    bool HasCharacter(char32_t codepoint) const;

    GlyphAtlas& atlas() { return atlas_; }
    const std::string& familyName() const { return family_; }

  private:
    struct Library;
    Font() = default;
    bool SetPixelSize(int pixelSize);

    std::unique_ptr<Library> ft_;
    std::string family_;
    GlyphAtlas atlas_;
    int currentPixelSize_ = 0;
    uint64_t atlasClears_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace facet::engine
