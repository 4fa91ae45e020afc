// The check every download address passes before anything is sent, shared by the desktop's
// transfers and the browser's fetches.

#include <fmt/format.h>

#include <cctype>

#include "engine/device/web_request.h"

namespace facet::engine {

namespace {

// Returns the text before the first colon in lower case, or an empty string when there is no
// colon.
std::string LowerScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

// Returns the reason for a refusal, or nullopt when the address passes.
std::optional<std::string> CheckDownloadUrl(std::string_view url) {
    const std::string scheme = LowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        return scheme.empty()
                   ? std::string("the address has no scheme (only http and https are fetched)")
                   : fmt::format("the scheme \"{}\" is refused (only http and https are fetched)",
                                 scheme);
    }
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/')
        return std::string("the address names no host");
    for (const char c : url) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::string("the address holds spaces or control characters");
    }
    return std::nullopt;
}

}  // namespace facet::engine
