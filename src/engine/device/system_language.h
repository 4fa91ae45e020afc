#pragma once
// The language the player's system is set to. On Linux it comes from the locale variables
// (LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty wins); the command
// line's `--lang` overrides it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace facet::engine {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,  // Chinese without a script or region that tells which
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Japanese,
    Korean,
};

// "zh_CN.UTF-8" -> ChineseSimplified, "zh_TW" / "zh-Hant" -> ChineseTraditional, "zh" ->
// Chinese, "en_GB.UTF-8" -> English, "C", "POSIX" and anything unknown -> Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

bool IsChinese(SystemLanguage language);
// The two-letter code of a language ("en", "zh", "fr", ...); empty for Unknown.
std::string_view LanguageCode(SystemLanguage language);
std::string_view LanguageName(SystemLanguage language);

class SystemLocale {
  public:
    using EnvironmentReader = std::function<const char*(const char*)>;

    // The override when one is set, else the language of the environment.
    static SystemLanguage Language();
    // The locale text the language was read from ("zh_CN.UTF-8"), or empty when none is set.
    static std::string LocaleName();

    // `--lang`: a locale or language code ("zh", "en_US"); nothing goes back to the system's.
    static void OverrideLanguage(std::optional<std::string> locale);

    // The locale variable that decides, read through `getenv` (tests pass their own table).
    static std::string LocaleFromEnvironment(const EnvironmentReader& getenv);
};

}  // namespace facet::engine
