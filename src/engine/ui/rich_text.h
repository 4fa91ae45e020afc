#pragma once
// The small markup the game writes into texts: <size=N>…</size>, <color=#RRGGBB>…</color> (or
// a colour name), <b>…</b> and <i>…</i>. A tag that is not one of these, is malformed or closes
// nothing stays in the text as written, so a stray "<" shows rather than swallowing the line.

#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace facet::engine {

struct StyledChar {
    char32_t codepoint = 0;
    float size = 0.0f;  // font size in canvas units
    Color color;
    bool bold = false;
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `richText` is set, applies the markup.
// Appends to `out`, which keeps its capacity between calls.
void ParseStyledText(std::string_view utf8, float baseSize, Color baseColor, bool richText,
                     std::vector<StyledChar>& out);

// Decodes one UTF-8 sequence at `pos`, advancing it; invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace facet::engine
