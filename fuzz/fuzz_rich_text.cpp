// Text markup and layout of arbitrary bytes (broken UTF-8, unbalanced or nested tags, huge
// sizes) must end in glyph quads inside sane bounds, never a crash or a read out of bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace facet::engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<StyledChar> chars;
    ParseStyledText(text, 30.0f, Color::White(), true, chars);
    if (chars.size() > size)
        __builtin_trap();  // never more characters than bytes
    static const FontPtr font = Font::Default();
    if (font && size < 2048) {
        TextLayout layout;
        UiMesh mesh;
        TextLayoutSettings s;
        s.rect = {-200, -100, 400, 200};
        const TextLayoutResult r = layout.Build(text, s, *font, &mesh);
        if (!std::isfinite(r.width) || !std::isfinite(r.height) || mesh.indices.size() % 6 != 0)
            __builtin_trap();
    }
    return 0;
}
