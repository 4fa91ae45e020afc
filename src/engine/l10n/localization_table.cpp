/*
 * Turns the content of a localization file into a table, or into an error for the first bad line.
 * ParseLocalizationTable() takes one line at a time: it checks the encoding, splits at the TAB,
 * checks the key, resolves the escapes and looks for a duplicate. The table stays local until the
 * last line has passed, so a failed parse hands out no partial table.
 */
#include "engine/l10n/localization_table.h"

#include <fmt/format.h>

#include <cstdint>

namespace facet::engine {

namespace {

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        std::size_t extra = 0;
        // The smallest code point that needs this many bytes; a lower result is an overlong form.
        // The bytes C0 80 decode to 0, below 0x80, and are refused.
        uint32_t min = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07u;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // line fails here, before the loop would read past it.
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts with 0x03, then (0x03 << 6) |
            // 0x29 gives 0xE9.
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Turns the escapes of a text into their characters; the fault, if any, in `error`.
std::optional<std::string> Unescape(std::string_view text, std::string& error) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Must come before the switch, which steps to the next character without a check of its
        // own.
        if (i + 1 == text.size()) {
            error = "a backslash ends the text (write \\\\ for a backslash)";
            return std::nullopt;
        }
        // Both characters of an escape are consumed together, so two backslashes followed by an n
        // give one backslash and the letter n, not a line break.
        switch (text[++i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:
                error =
                    fmt::format("unknown escape \\{} (only \\n, \\t and \\\\ are known)", text[i]);
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace

const std::string* LocalizationTable::Find(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

void LocalizationTable::Set(std::string key, std::string text) {
    texts_.insert_or_assign(std::move(key), std::move(text));
}

std::vector<std::string> LocalizationTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    // Keys come out in the map's sorted order, not in the order of the file.
    for (const auto& [key, text] : texts_)
        keys.push_back(key);
    return keys;
}

LocalizationParseResult ParseLocalizationTable(std::string_view content,
                                               std::string_view fileName) {
    LocalizationTable table;
    // Set() silently replaces an entry, so duplicates are caught with this map, which also
    // supplies the earlier line for the message.
    std::map<std::string, std::size_t, std::less<>> firstLineOfKey;
    const auto fail = [&](std::size_t lineNumber, std::string_view fault) {
        return LocalizationParseResult{std::nullopt,
                                       fmt::format("{}:{}: {}", fileName, lineNumber, fault)};
    };

    // Left in place, the mark would become part of the first key and fail the key check, or hide a
    // leading '#'.
    if (content.starts_with("\xEF\xBB\xBF"))
        content.remove_prefix(3);

    std::size_t lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A last line without LF is taken whole and leaves the content empty, which ends the loop;
        // a final LF adds no extra line.
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        // Runs before the comment test, so a comment with broken encoding fails the file too.
        if (!IsValidUtf8(line))
            return fail(lineNumber, "the line is not valid UTF-8");
        if (IsBlank(line) || line.starts_with('#'))
            continue;

        // Only the first TAB separates; later ones stay in the text as they are.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return fail(lineNumber, "no TAB between the key and the text");
        const std::string_view key = line.substr(0, tab);
        if (key.empty())
            return fail(lineNumber, "the line has no key before the TAB");
        for (const char c : key) {
            if (!IsKeyChar(c))
                return fail(lineNumber, fmt::format("the key \"{}\" has a character other than "
                                                    "letters, digits, '_', '.' and '-'",
                                                    key));
        }
        const std::string_view rawText = line.substr(tab + 1);
        if (rawText.empty())
            return fail(lineNumber, fmt::format("the key {} has no text", key));

        std::string fault;
        auto text = Unescape(rawText, fault);
        if (!text)
            return fail(lineNumber, fault);

        if (const auto it = firstLineOfKey.find(key); it != firstLineOfKey.end()) {
            return fail(lineNumber, fmt::format("the key {} is given twice (first on line {})", key,
                                                it->second));
        }
        firstLineOfKey.emplace(std::string(key), lineNumber);
        table.Set(std::string(key), std::move(*text));
    }
    return LocalizationParseResult{std::move(table), {}};
}

}  // namespace facet::engine
