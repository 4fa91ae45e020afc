#pragma once
// The interface's texts by key, in the current language. Tables are read on first use from the
// resources "Localization/<code>.txt" (format in localization_table.h). The language is chosen
// from the system language unless set: any Chinese gives "zh", a language with a table of its
// own gives its code, everything else "en".
//
// A key missing from the current language falls back to the English text, and a key missing
// there too gives the key itself, so no label is ever blank; each miss is logged once.
// Everything here runs on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/device/system_language.h"
#include "engine/l10n/localization_table.h"

namespace facet::engine {

class Localization {
  public:
    static constexpr std::string_view kFallbackLanguage = "en";

    static Localization& Instance();

    // The language code for a system language; `hasTable` answers whether a code has a table.
    static std::string LanguageForSystem(SystemLanguage language,
                                         const std::function<bool(std::string_view)>& hasTable);
    // "Localization/<code>.txt".
    static std::string TablePath(std::string_view code);

    // The current language code ("en", "zh"); chosen from the system language on first use.
    const std::string& CurrentLanguage();
    // Switches to `code`. False (logged) when no table can be read for it; the language then
    // stays as it was.
    bool SetLanguage(std::string_view code);
    // Bumped on every language change, so labels can tell that their text is stale.
    uint64_t Revision() const { return revision_; }

    std::string Translate(std::string_view key);
    bool HasText(std::string_view code, std::string_view key);

    // A table given in code (tests, tools); replaces what the file would give for `code`.
    void SetTable(std::string code, LocalizationTable table);
    // The table of `code`, read on first use; nothing when it cannot be read.
    const LocalizationTable* Table(std::string_view code);
    // Forgets tables, language and logged misses (tests; switching resource folders).
    void Reset();

  private:
    Localization() = default;
    void LogMissOnce(std::string_view code, std::string_view key, std::string_view outcome);

    std::optional<std::string> language_;
    uint64_t revision_ = 0;
    // nullopt: the file was tried and could not be read.
    std::map<std::string, std::optional<LocalizationTable>, std::less<>> tables_;
    std::set<std::string, std::less<>> loggedMisses_;
};

}  // namespace facet::engine
