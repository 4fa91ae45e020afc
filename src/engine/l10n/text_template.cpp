/*
 * Fills named parameters into a text and lists the names a text uses. Both functions scan from
 * left to right and ask ParameterAt at an opening brace, so they agree on what counts as a
 * parameter. Inserted values go straight to the output and are not scanned again.
 */
#include "engine/l10n/text_template.h"

namespace facet::engine {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The name of a parameter that starts at text[open] == '{', or empty when it is no parameter.
std::string_view ParameterAt(std::string_view text, std::size_t open) {
    std::size_t i = open + 1;
    while (i < text.size() && IsNameChar(text[i]))
        ++i;
    // "{}", "{a" and "{a b}" all end here and stay plain text, braces included. The view returned
    // below points into the caller's text.
    if (i == open + 1 || i >= text.size() || text[i] != '}')
        return {};
    return text.substr(open + 1, i - open - 1);
}

}  // namespace

std::string FillTemplate(std::string_view text, const TextParameters& parameters) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const std::string_view name = ParameterAt(text, i);
            if (!name.empty()) {
                if (const auto it = parameters.find(name); it != parameters.end()) {
                    out += it->second;
                } else {
                    out.append(text.substr(i, name.size() + 2));
                }
                i += name.size() + 2;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::set<std::string> TemplateParameterNames(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{')
            continue;
        const std::string_view name = ParameterAt(text, i);
        if (!name.empty()) {
            names.emplace(name);
            // Lands on the closing brace, and the loop's own increment steps past it: for "{n1}"
            // at 0, i becomes 3, then 4.
            i += name.size() + 1;
        }
    }
    return names;
}

}  // namespace facet::engine
