/*
 * Holds two replaceable callbacks in function-local statics, which are constructed on first use,
 * so a source can be installed even during another file's static initialisation. Installing
 * replaces the previous callback.
 */
#include "catalogue/catalogue_seams.h"

namespace facet {

namespace {

CatalogueSeams::LevelNumberSource& levelSource() {
    static CatalogueSeams::LevelNumberSource source;
    return source;
}

CatalogueSeams::Translator& translator() {
    static CatalogueSeams::Translator t;
    return t;
}

}  // namespace

void CatalogueSeams::SetCurrentLevelNumberSource(LevelNumberSource source) {
    levelSource() = std::move(source);
}

void CatalogueSeams::SetTranslator(Translator t) {
    translator() = std::move(t);
}

// Assigning nullptr empties a std::function, which the lookups below test before calling.
void CatalogueSeams::Reset() {
    levelSource() = nullptr;
    translator() = nullptr;
}

int CatalogueSeams::CurrentLevelNumber() {
    return levelSource() ? levelSource()() : 0;
}

std::string CatalogueSeams::Translate(std::string_view key) {
    return translator() ? translator()(key) : std::string(key);
}

}  // namespace facet
