/*
 * Finds and loads a font file through FreeType, then serves line metrics and glyphs rasterised on
 * demand into an atlas. Load sets up the library and face that the other methods rely on.
 * GetMetrics and GetGlyph both go through SetPixelSize, because the face holds one current size at
 * a time. Metrics stay cached for the font's life, glyph placements only until the atlas's clear
 * count changes.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace facet::engine {

// Owns both FreeType handles. The face must go first, since closing the library also frees its
// faces. The null checks cover a Load that stopped halfway.
struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

namespace {

constexpr const char* kDefaultFontFile = "wqy-microhei.ttc";

// FreeType gives these values in 64ths of a pixel: 832 becomes 13.0.
float FromFixed(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}

// Packs the code point into bits 0 to 23, the size from bit 24 and bold into bit 40. U+0041 at 32
// pixels, not bold, gives 0x20000041. Unicode ends at 0x10FFFF, so a valid code point never
// reaches the size bits.
uint64_t GlyphKey(char32_t cp, int pixelSize, bool bold) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(pixelSize) << 24) |
           (static_cast<uint64_t>(bold ? 1 : 0) << 40);
}

// Lists the user's folder before the shared ones, so the search meets a user's copy first. An
// empty variable counts as unset, and XDG_DATA_DIRS replaces the default pair instead of adding to
// it.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0')
        folders.emplace_back(std::filesystem::path(home) / "fonts");
    else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0')
        folders.emplace_back(std::filesystem::path(user) / ".local/share/fonts");
    std::string dirs = "/usr/local/share:/usr/share";
    if (const char* xdg = std::getenv("XDG_DATA_DIRS"); xdg != nullptr && *xdg != '\0')
        dirs = xdg;
    size_t start = 0;
    while (start <= dirs.size()) {
        // min turns "not found" into the end of the string, so the last entry needs no colon.
        // "/a::/b" yields /a and /b; the empty entry fails the test below.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start)
            folders.emplace_back(std::filesystem::path(dirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    return folders;
}

}  // namespace

std::optional<std::string> Font::FindDefaultFontFile() {
    // Where Debian and most distributions put it, then a search of the font folders.
    for (const char* known : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                              "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(known, ec))
            return std::string(known);
    }
    for (const auto& folder : FontFolders()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        auto it = std::filesystem::recursive_directory_iterator(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        // A failed step sets ec and ends the search of this folder only; the next folder starts
        // with a fresh ec.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == kDefaultFontFile && it->is_regular_file(ec))
                return it->path().string();
        }
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::Default() {
    // The initialiser runs once, and a null result is kept too: a font installed while the program
    // runs is not picked up until it restarts.
    static const std::shared_ptr<Font> font = [] {
        const auto file = FindDefaultFontFile();
        if (!file) {
            Log::Error(
                "Font: the interface font WenQuanYi Micro Hei ({}) is not installed; install the "
                "package fonts-wqy-microhei. Texts stay blank.",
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
    // Attached to the font before any FreeType call, so each early return below releases whatever
    // was opened.
    font->ft_ = std::make_unique<Library>();
    if (FT_Init_FreeType(&font->ft_->library) != 0) {
        error = "Font: FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(font->ft_->library, path.c_str(), faceIndex, &font->ft_->face) != 0) {
        error = "Font: " + path + " is missing or not a font file";
        return nullptr;
    }
    FT_Face face = font->ft_->face;
    // Sizes are requested freely between kMinPixelSize and kMaxPixelSize, which a face with only
    // fixed bitmap sizes could not serve.
    if ((face->face_flags & FT_FACE_FLAG_SCALABLE) == 0) {
        error = "Font: " + path + " is not a scalable font";
        return nullptr;
    }
    font->family_ = face->family_name != nullptr ? face->family_name : "";
    return font;
}

// Defined here because deleting ft_ needs the full Library type, which the header only declares.
Font::~Font() = default;

// currentPixelSize_ starts at 0, outside the range callers clamp to, so the first request always
// reaches FreeType. After a failure it keeps its old value, so the same size is tried again next
// time.
bool Font::SetPixelSize(int pixelSize) {
    if (pixelSize == currentPixelSize_)
        return true;
    if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    currentPixelSize_ = pixelSize;
    return true;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end())
        return it->second;
    Metrics m;
    if (SetPixelSize(pixelSize)) {
        const FT_Size_Metrics& sm = ft_->face->size->metrics;
        m.ascender = FromFixed(sm.ascender);
        m.descender = FromFixed(sm.descender);
        m.lineHeight = FromFixed(sm.height);
    }
    // Zero metrics from a failed size change are cached as well. Sizes are clamped first, so 300
    // shares the entry for 256.
    metrics_.emplace(pixelSize, m);
    return m;
}

bool Font::HasCharacter(char32_t codepoint) const {
    return FT_Get_Char_Index(ft_->face, static_cast<FT_ULong>(codepoint)) != 0;
}

// Returns a copy whose atlas position holds only until the atlas next starts over.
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
    FT_Face face = ft_->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(codepoint));
    if (SetPixelSize(pixelSize) && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
        // Emboldening must come before rendering, as it thickens the outline, and before advance
        // is read, as it can widen that too.
        if (bold)
            FT_GlyphSlot_Embolden(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            // Set before the bitmap test, so a space, or a glyph the atlas has no room for, still
            // moves the pen while its width and height stay 0.
            g.advance = FromFixed(slot->advance.x);
            g.bearingX = static_cast<float>(slot->bitmap_left);
            g.bearingY = static_cast<float>(slot->bitmap_top);
            const int w = static_cast<int>(bitmap.width);
            const int h = static_cast<int>(bitmap.rows);
            int x = 0;
            int y = 0;
            if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
                atlas_.Allocate(w, h, x, y)) {
                if (atlas_.clears() != atlasClears_) {
                    // Allocating started the atlas over; this glyph is the first of the new one.
                    glyphs_.clear();
                    // Without this the next call would see a changed count and throw away the
                    // glyph placed here.
                    atlasClears_ = atlas_.clears();
                }
                atlas_.WriteCoverage(x, y, w, h, bitmap.buffer, bitmap.pitch);
                g.atlasX = x;
                g.atlasY = y;
                g.width = w;
                g.height = h;
            }
        }
    }
    // Failed glyphs are stored too, so they are not rasterised again on each request, only after
    // the atlas starts over.
    glyphs_.emplace(key, g);
    return g;
}

}  // namespace facet::engine
