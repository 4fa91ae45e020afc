/*
 * Derives a pen's keys and texts from its icon name and compares its unlock level with the current
 * level number. The unlocked flag is read from the player's record on each query, with no copy
 * here.
 */
#include "catalogue/pen_decorator.h"

#include <cctype>

#include "catalogue/catalogue_seams.h"
#include "progress/user_progress.h"

namespace facet {

namespace {

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// `TitleKey` and the members after it read `IconName`, not the moved-from parameter, so `IconName`
// must stay declared first. "gold" gives "PEN_GOLD" and "pen_gold_unlocked".
PenDecorator::PenDecorator(std::string iconName, int32_t unlockLevel, float power)
    : IconName(std::move(iconName)),
      UnlockLevel(unlockLevel),
      Power(power),
      TitleKey("PEN_" + UpperCase(IconName)),
      UnlockLocalisedString(CatalogueSeams::Translate(TitleKey) +
                            CatalogueSeams::Translate("PEN_WORD")),
      unlockKey("pen_" + IconName + "_unlocked") {
    if (ShouldBeUnlocked())
        IsUnlocked(true);
}

bool PenDecorator::IsUnlocked() const {
    return UserProgress::Instance().getBoolForKey(unlockKey);
}

void PenDecorator::IsUnlocked(bool value) {
    UserProgress::Instance().setBoolForKey(unlockKey, value);
}

// Strictly past: with unlock level 10, level 10 is "just now" and 11 is the first that counts
// here.
bool PenDecorator::ShouldBeUnlocked() const {
    return UnlockLevel < CatalogueSeams::CurrentLevelNumber();
}

bool PenDecorator::IsUnlockedJustNow() const {
    return CatalogueSeams::CurrentLevelNumber() == UnlockLevel;
}

}  // namespace facet
