/*
 * Turns UTF-8 text with inline tags into one styled character per code point. ParseStyledText
 * tries each '<' as a tag; ApplyTag changes the style stacks, and when it refuses, the '<' is
 * decoded like any other character. Each kind of tag has its own stack, so tags of different kinds
 * may close in any order. Malformed input never stops the parse: it comes out as literal text or
 * replacement characters.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>

namespace facet::engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kMaxDepth = 16;  // deeper nesting is kept as literal text

// A small fixed stack per tag kind, so parsing allocates nothing.
template <typename T>
struct StyleStack {
    std::array<T, kMaxDepth> values{};
    size_t depth = 0;
    bool Push(T v) {
        if (depth >= kMaxDepth)
            return false;
        values[depth++] = v;
        return true;
    }
    bool Pop() {
        // A closing tag with nothing open is refused and so shows up as text.
        if (depth == 0)
            return false;
        --depth;
        return true;
    }
    T Top(T base) const { return depth == 0 ? base : values[depth - 1]; }
};

struct Styles {
    StyleStack<float> size;
    StyleStack<Color> color;
    StyleStack<bool> bold;
    StyleStack<bool> italic;
};

bool ParseSize(std::string_view value, float& out) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The end check refuses trailing text such as "12px", and the negated comparison also refuses
    // NaN, which v <= 0 would let through.
    if (ec != std::errc{} || end != value.data() + value.size() || !(v > 0.0f) || v > 1000.0f)
        return false;
    out = v;
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies the tag between '<' and '>' (exclusive); false when it is not one we know.
bool ApplyTag(std::string_view tag, Styles& styles) {
    if (tag == "b")
        return styles.bold.Push(true);
    if (tag == "/b")
        return styles.bold.Pop();
    if (tag == "i")
        return styles.italic.Push(true);
    if (tag == "/i")
        return styles.italic.Pop();
    if (tag == "/size")
        return styles.size.Pop();
    if (tag == "/color")
        return styles.color.Pop();
    if (tag.starts_with("size=")) {
        float v = 0.0f;
        // The value is parsed before the push, so a bad one leaves the stack untouched.
        return ParseSize(Unquote(tag.substr(5)), v) && styles.size.Push(v);
    }
    if (tag.starts_with("color=")) {
        Color c;
        return Color::TryParseHtml(Unquote(tag.substr(6)), c) && styles.color.Push(c);
    }
    return false;
}

}  // namespace

// Needs pos < text.size() and moves it by at least one byte, so a caller's loop ends. After a
// broken sequence it moves by just one, so the next character is not swallowed.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
    // replaced as overlong.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1Fu;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0Fu;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    pos += length;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

void ParseStyledText(std::string_view utf8, float baseSize, Color baseColor, bool richText,
                     std::vector<StyledChar>& out) {
    Styles styles;
    size_t pos = 0;
    while (pos < utf8.size()) {
        if (richText && utf8[pos] == '<') {
            // In "a < b <b>x" the first '<' pairs with the '>' of the real tag and is refused;
            // only that one character is consumed, so the real tag is still found.
            const size_t close = utf8.find('>', pos + 1);
            if (close != std::string_view::npos &&
                ApplyTag(utf8.substr(pos + 1, close - pos - 1), styles)) {
                pos = close + 1;
                continue;
            }
        }
        const char32_t cp = DecodeUtf8(utf8, pos);
        // Appends to `out`; whatever it already holds stays.
        out.push_back(
            {cp, styles.size.Top(baseSize), styles.color.Top(baseColor), styles.bold.Top(false)});
    }
}

}  // namespace facet::engine
