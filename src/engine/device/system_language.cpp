/*
 * Turns a locale text such as "pt_BR.UTF-8" into a SystemLanguage, and languages back into codes
 * and names. The text comes from the override if one is set, else from the environment. The part
 * before the first separator is looked up in one table, while "zh" goes on to a step that reads
 * script and region. The same table serves the reverse lookups.
 */
#include "engine/device/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace facet::engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 have to
    // pass through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct LanguageEntry {
    std::string_view code;
    SystemLanguage language;
    std::string_view name;
};

// Codes must be lower case, because they are compared with text that Lower has already converted.
// The two Chinese variants have no row, so LanguageCode and LanguageName handle them before
// searching.
constexpr std::array kLanguages{
    LanguageEntry{"en", SystemLanguage::English, "English"},
    LanguageEntry{"zh", SystemLanguage::Chinese, "Chinese"},
    LanguageEntry{"fr", SystemLanguage::French, "French"},
    LanguageEntry{"de", SystemLanguage::German, "German"},
    LanguageEntry{"es", SystemLanguage::Spanish, "Spanish"},
    LanguageEntry{"it", SystemLanguage::Italian, "Italian"},
    LanguageEntry{"pt", SystemLanguage::Portuguese, "Portuguese"},
    LanguageEntry{"ru", SystemLanguage::Russian, "Russian"},
    LanguageEntry{"ja", SystemLanguage::Japanese, "Japanese"},
    LanguageEntry{"ko", SystemLanguage::Korean, "Korean"},
};

// Which Chinese a locale means, from its script ("Hans", "Hant") or region.
SystemLanguage ChineseVariant(std::string_view rest) {
    const std::string r = Lower(rest);
    // The script wins over the region: "-Hans-TW" gives Simplified, although TW alone would give
    // Traditional.
    if (r.find("hant") != std::string::npos)
        return SystemLanguage::ChineseTraditional;
    if (r.find("hans") != std::string::npos)
        return SystemLanguage::ChineseSimplified;
    // The region is the last part before the codeset or modifier: "zh_TW.UTF-8", "zh-Hant-TW".
    std::string_view region = rest;
    // For "_TW.UTF-8" this cut leaves "_TW" and the next one "TW". The codeset has to go first, or
    // the "-" in "UTF-8" would be the last separator and leave "8".
    if (const auto cut = region.find_first_of(".@"); cut != std::string_view::npos)
        region = region.substr(0, cut);
    if (const auto sep = region.find_last_of("_-"); sep != std::string_view::npos)
        region = region.substr(sep + 1);
    const std::string reg = Lower(region);
    if (reg == "tw" || reg == "hk" || reg == "mo")
        return SystemLanguage::ChineseTraditional;
    if (reg == "cn" || reg == "sg" || reg == "my")
        return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

// An unset optional means no override; an empty text that is set still counts as one and leads to
// Unknown.
std::optional<std::string>& OverrideLocale() {
    static std::optional<std::string> locale;
    return locale;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Without a separator end is npos, which substr accepts as a length, but as a start position
    // it would throw, hence the separate case for rest.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string language = Lower(locale.substr(0, end));
    const std::string_view rest =
        end == std::string_view::npos ? std::string_view{} : locale.substr(end);
    if (language == "zh")
        return ChineseVariant(rest);
    for (const auto& entry : kLanguages) {
        if (entry.code == language)
            return entry.language;
    }
    return SystemLanguage::Unknown;
}

bool IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

std::string_view LanguageCode(SystemLanguage language) {
    if (IsChinese(language))
        return "zh";
    for (const auto& entry : kLanguages) {
        if (entry.language == language)
            return entry.code;
    }
    return {};
}

std::string_view LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Unknown:
            return "Unknown";
        // Plain Chinese also comes this way, as it has a row in the table.
        default:
            break;
    }
    for (const auto& entry : kLanguages) {
        if (entry.language == language)
            return entry.name;
    }
    return "Unknown";
}

SystemLanguage SystemLocale::Language() {
    return LanguageFromLocale(LocaleName());
}

std::string SystemLocale::LocaleName() {
    if (OverrideLocale())
        return *OverrideLocale();
    return LocaleFromEnvironment([](const char* name) { return std::getenv(name); });
}

void SystemLocale::OverrideLanguage(std::optional<std::string> locale) {
    OverrideLocale() = std::move(locale);
}

std::string SystemLocale::LocaleFromEnvironment(const EnvironmentReader& getenv) {
    // The parameter hides the C function of the same name, so the reader passed in is what gets
    // called. The value is copied into the returned string.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getenv(variable); value != nullptr && value[0] != '\0')
            return value;
    }
    return {};
}

}  // namespace facet::engine
