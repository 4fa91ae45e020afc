/*
 * Serves interface texts from a cache of language tables that fills on demand. Translate() gets
 * the code from CurrentLanguage() and the table from Table(), then tries English, then returns the
 * key. Choosing the language goes through Table() as well, so a first translation can read more
 * than one file. Language changes, SetTable() and Reset() raise revision_, which LocalizedText
 * compares with the value it stored.
 */
#include "engine/l10n/localization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace facet::engine {

namespace {

// Only plain language codes ("en", "zh", "pt-BR") name a file; anything else could reach other
// resources.
bool IsPlainLanguageCode(std::string_view code) {
    // Digits are refused as well, so a code like "es-419" never leads to a file.
    if (code.empty() || code.size() > 16)
        return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

}  // namespace

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

std::string Localization::LanguageForSystem(SystemLanguage language,
                                            const std::function<bool(std::string_view)>& hasTable) {
    // Chinese is chosen without asking hasTable; if "zh" has no table, Translate() still finds the
    // English texts.
    if (IsChinese(language))
        return "zh";
    const std::string_view code = LanguageCode(language);
    if (!code.empty() && hasTable(code))
        return std::string(code);
    return std::string(kFallbackLanguage);
}

std::string Localization::TablePath(std::string_view code) {
    return "Localization/" + std::string(code) + ".txt";
}

const std::string& Localization::CurrentLanguage() {
    if (!language_) {
        language_ = LanguageForSystem(SystemLocale::Language(), [this](std::string_view code) {
            return Table(code) != nullptr;
        });
        ++revision_;
    }
    return *language_;
}

bool Localization::SetLanguage(std::string_view code) {
    if (Table(code) == nullptr) {
        Log::Error("Localization: no texts for the language \"{}\"; keeping \"{}\"", code,
                   CurrentLanguage());
        return false;
    }
    // Setting the language already in use keeps the revision, so labels don't translate again for
    // nothing.
    if (!language_ || *language_ != code) {
        language_ = std::string(code);
        ++revision_;
    }
    return true;
}

const LocalizationTable* Localization::Table(std::string_view code) {
    // An entry holding nullopt is a remembered failure: it gives null without another read or log
    // line until SetTable() or Reset() changes it.
    if (auto it = tables_.find(code); it != tables_.end())
        return it->second ? &*it->second : nullptr;

    std::optional<LocalizationTable> table;
    if (IsPlainLanguageCode(code)) {
        const std::string path = TablePath(code);
        if (auto text = Resources::LoadText(path)) {
            auto parsed = ParseLocalizationTable(*text, path);
            if (parsed.table)
                table = std::move(parsed.table);
            else
                Log::Error("Localization: {}", parsed.error);
        }
    }
    // Map entries stay in place when others are added, so the returned pointer survives later
    // loads, but not Reset().
    auto [it, inserted] = tables_.emplace(std::string(code), std::move(table));
    return it->second ? &*it->second : nullptr;
}

void Localization::SetTable(std::string code, LocalizationTable table) {
    tables_.insert_or_assign(std::move(code), std::move(table));
    ++revision_;
}

void Localization::Reset() {
    language_.reset();
    tables_.clear();
    loggedMisses_.clear();
    // Raised rather than set back to 0, so a label that stored an earlier revision still sees a
    // difference.
    ++revision_;
}

bool Localization::HasText(std::string_view code, std::string_view key) {
    const LocalizationTable* table = Table(code);
    return table != nullptr && table->Find(key) != nullptr;
}

std::string Localization::Translate(std::string_view key) {
    const std::string& code = CurrentLanguage();
    if (const LocalizationTable* table = Table(code)) {
        if (const std::string* text = table->Find(key))
            return *text;
    }
    if (code != kFallbackLanguage) {
        if (const LocalizationTable* fallback = Table(kFallbackLanguage)) {
            if (const std::string* text = fallback->Find(key)) {
                LogMissOnce(code, key, "showing the English text");
                return *text;
            }
        }
    }
    LogMissOnce(code, key, "showing the key");
    return std::string(key);
}

void Localization::LogMissOnce(std::string_view code, std::string_view key,
                               std::string_view outcome) {
    // The code is part of the id, so a key missing in two languages is logged once for each.
    std::string id = std::string(code) + '\t' + std::string(key);
    if (loggedMisses_.insert(std::move(id)).second)
        Log::Error("Localization: no text for {} in \"{}\"; {}", key, code, outcome);
}

}  // namespace facet::engine
