#pragma once
// A pen type: its look, the level on whose sale it is handed out, and the percentage it adds to
// the stroke width and the sale price. Its unlocked flag lives in the player's record.

#include <cstdint>
#include <string>

namespace facet {

class PenDecorator {
  public:
    std::string IconName;     // names the look, the icon "pen_icons/" + IconName and the keys
    int32_t UnlockLevel = 0;  // level number (position + 1)
    float Power = 0.0f;       // percent
    std::string TitleKey;     // "PEN_" + upper-cased IconName
    std::string UnlockLocalisedString;  // title text followed by the text of "PEN_WORD"
    std::string unlockKey;              // "pen_<IconName>_unlocked"

    // Sets the unlocked flag at once when the player is already past `unlockLevel`.
    PenDecorator(std::string iconName, int32_t unlockLevel, float power);

    bool IsUnlocked() const;
    void IsUnlocked(bool value);
    // The current level number is past the unlock level.
    bool ShouldBeUnlocked() const;
    // The current level number is the unlock level.
    bool IsUnlockedJustNow() const;
};

}  // namespace facet
